#pragma once

#include <optional>

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg12/shape.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg12 {

class ShapesHandlerComponent;
class ShapeTouchComponent;

// Number shapes: a board of silhouettes; one at a time the matching coloured picture shows up in
// the middle of the screen and is dragged onto its silhouette. When every silhouette is filled a
// sponge wipes the board and a new set is dealt; four rounds, then the winning screen.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.0f},
        .hintVariant = shared::frame::HintVariant::Idempotent,
        .hintGlide = 0.9f};
    static constexpr float ShapeInCorrectPositionDetectionDistance = 1.3f;
    static constexpr float kOtherShapeDistance = 2.6f;
    static constexpr float kPressScale = 1.1f;
    static constexpr float kScaleTime = 0.1f;
    static constexpr float kSnapTime = 0.3f;
    static constexpr float kNextAfterMoveSnap = 0.3f;
    static constexpr float kNextAfterReleaseSnap = 0.6f;
    static constexpr float kWrongShakeTime = 0.5f;
    static constexpr float kSpongeShare = 0.65f;
    static constexpr int kSpawnOrderRaise = 2;
    static constexpr int kHeldOrderRaise = 5;
    static constexpr engine::Vec3 kHintOffset{1.0f, -1.0f, 0.0f};

    // Scene data.
    Mg12VisualDataConfiguration visualDataConfiguration;
    int roundsToSolve = 4;
    ShapesHandlerComponent* mainShapesHandlerComponent = nullptr;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    engine::Timeline* spongePlayableDirector = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    shared::wrong_holder::WrongHolderComponent* wrongHolderComponent = nullptr;

    int solvedRounds = 0;
    TimeTrigger validateRoundCompleteTimeTrigger;
    TimeTrigger itemToStartPositionTimeTrigger;

    shared::touch_manager::MultiTouchManagerComponent* MultiTouchManager() const {
        return multiTouchManagerComponent;
    }

    void HandleOnBeginTouch(ShapeTouchComponent* shape);
    void HandleOnMoveTouch(ShapeTouchComponent* shape);
    void HandleOnEndTouch(ShapeTouchComponent* shape);
    void RoundComplete();
    // True when some other silhouette lies within 2.6 of the picture.
    bool IsInsideAnyOtherShape(const ShapeTouchComponent* shape) const;
    // The spring-back's time and overshoot for a picture `distance` away from the centre.
    static float ReturnTime(float distance);
    static float ReturnOvershoot(float distance);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override { InitializeMinigame(); }
    void Update() override;

  private:
    void InitializeMinigame();
    void PrepareNewRound();
    void ShapeToCorrectPosition(ShapeTouchComponent* shape);
    void WrongPositionShape(ShapeTouchComponent* shape);
    void ItemToStartPosition(ShapeTouchComponent* shape);
    void MinigameComplete();
    void ScheduleNextShape(float delay);
};

}  // namespace minigames::mg12
