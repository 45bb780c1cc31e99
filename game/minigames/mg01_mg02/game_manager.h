#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "game/minigames/mg01_mg02/puzzle_controller.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg01_mg02 {

class PuzzlePieceTouchController;

// Plays the scene's puzzles one after the other, the camera gliding to each; the winning screen
// follows the last one.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.2f},
        .hintVariant = shared::frame::HintVariant::RestartWithFlag,
        .hintGlide = 0.9f};
    static constexpr float kSnapDistance = 1.5f;  // a drop this close to another home is wrong

    engine::Camera* cameraMain = nullptr;
    std::vector<PuzzleController*> puzzleControllers;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    PuzzleController* currentPuzzle = nullptr;
    std::vector<PuzzleController*> puzzlesToComplete;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Prefab wrongHolderComponentPrefab;

    void PrepareNewRound();
    void CurrentPuzzleComplete();
    void AdjustCameraSize();
    void MinigameComplete();
    void HandleOnBeginTouch(PuzzlePieceTouchController* touch);
    void HandleOnMoveTouch(PuzzlePieceTouchController* touch) { OnMoveValidatePosition(touch); }
    void OnMoveValidatePosition(PuzzlePieceTouchController* touch);
    void HandleOnEndTouch(PuzzlePieceTouchController* touch);
    bool InsideAnyPuzzle(const PuzzlePieceController* piece) const;
    void ItemToStartPosition(PuzzlePieceController* piece);
    // The hint's choice: the last piece of the current puzzle not at its home (none during the
    // last puzzle).
    PuzzlePieceController* HintPiece() const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void Start() override { PrepareNewRound(); }

  private:
    engine::Sequence CompleteSequence(engine::Vec3 burstPosition);
    void Placed(PuzzlePieceController* piece);

    engine::Event<>::Token completeToken_ = 0;
};

}  // namespace minigames::mg01_mg02
