#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg10/hot_air_balloon_configuration.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg10 {

class HotAirBalloonComponent;
class PatchComponent;

// Hot-air balloon shapes: a balloon with a bunny in its basket floats in with a shaped hole in its
// envelope; of the two patches that pop up at the right, the child drags the fitting one onto the
// hole. The balloon floats away and the next one comes: eight balloons of eight different kinds.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    void AdjustCameraSize() { AdjustCamera(mainCamera ? mainCamera : engine::Camera::Main()); }
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {0.5f, false, 0.4f},
        .hintVariant = shared::frame::HintVariant::Idempotent,
        .hintGlide = 0.9f};
    static constexpr int BalloonsToFix = 8;
    static constexpr float HoleDetectDistance = 2.0f;
    static constexpr engine::Vec3 kHintOffset{1.0f, -1.0f, 0.0f};
    static constexpr float kOtherShrinkTime = 0.2f;
    static constexpr float kPlaceTime = 0.25f;
    static constexpr float kWobbleTime = 0.35f;
    static constexpr float kReturnTimePerUnit = 0.1f;
    static constexpr float kReturnTimeMax = 0.5f;

    // Scene data.
    HotAirBalloonComponent* hotAirBalloonComponent = nullptr;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    shared::wrong_holder::WrongHolderComponent* wrongHolderComponent = nullptr;
    engine::Timeline* balloonInPlayableDirector = nullptr;
    engine::Timeline* balloonOutPlayableDirector = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Camera* mainCamera = nullptr;
    // Keeps the balloon kinds alive for the balloon that reads them.
    std::shared_ptr<const HotAirBalloonConfiguration> configuration;

    int balloonsFixed = 0;
    TimeTrigger balloonTimelinesTimeTrigger;
    TimeTrigger itemToStartPositionTimeTrigger;
    std::vector<int> balloonColorsList;

    void ValidatePatchPositionOnMove(PatchComponent* patch);
    void ValidatePatchPositionOnMoveEnd(PatchComponent* patch);
    void PatchToFront(PatchComponent* patch);

    // The balloon kinds shown so far, in order (for tests and the dump).
    const std::vector<int>& KindsShown() const { return kindsShown_; }
    // True from the fitting patch's snap until the next balloon comes.
    bool RoundSolved() const { return roundSolved_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override { InitializeMinigame(); }
    void Update() override;

  private:
    void InitializeMinigame();
    void PrepareNewRound();
    void PlayBringInBalloonTimeline();
    void PlayBalloonOutTimeline();
    void CorrectPatchPlaced(PatchComponent* patch);
    void WrongPatchPlaced(PatchComponent* patch);
    void ItemToStartPositionAnimation(PatchComponent* patch);
    void MinigameComplete();
    float DistanceToHole(const PatchComponent* patch) const;

    std::vector<int> kindsShown_;
    bool roundSolved_ = false;
};

}  // namespace minigames::mg10
