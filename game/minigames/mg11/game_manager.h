#pragma once

#include <optional>

#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg11/puzzle_component.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg11 {

class PuzzlePieceComponent;
class PuzzlePieceHolderComponent;

// The swap puzzle: a picture in four quarters on a 2x2 board. The first picture is shown whole for
// a second, then the pieces shrink, are shuffled among the holders and grow back. A piece dropped
// near another holder swaps places with the piece there; anywhere else it flies home. When every
// piece sits in its own holder stars burst and the next picture comes, already shuffled. Three
// pictures, no repeats, then the winning screen.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.0f},
        .hintVariant = shared::frame::HintVariant::Idempotent,
        .hintGlide = 0.9f};
    static constexpr float PuzzlePieceDetectionDistance = 3.0f;
    static constexpr engine::Vec3 kHintOffset{1.0f, -1.0f, 0.0f};
    // Steps of a picture, in seconds.
    static constexpr float kShowWholeTime = 1.0f;
    static constexpr float kHiddenTime = 0.6f;
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kStarsDelay = 0.6f;
    static constexpr float kNextPictureDelay = 0.3f;
    static constexpr float kHideSolvedDelay = 1.0f;

    // Scene data.
    PuzzleComponent* mainPuzzleComponent = nullptr;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;

    int puzzlesToSolve = 3;
    int solvedPuzzles = 0;
    TimeTrigger multiPurposeTimeTrigger;

    // The set-up's last two steps: the pieces become the multi-touch manager's draggables (for the
    // whole play) and the first picture starts.
    void InitializeMinigame() {
        LinkTouchComponents();
        PrepareInitialPuzzle();
    }
    void LinkTouchComponents();
    void PrepareInitialPuzzle();
    void PrepareNewPuzzle();
    void ValidateOnBeginTouch() { StartHint(false); }
    void ValidatePuzzlePiecePositionOnMoveEnd(PuzzlePieceComponent* piece);
    // The holder nearest to the piece among those closer than PuzzlePieceDetectionDistance (the
    // first in index order on a tie). Holders sit 3.6 apart, so a drop between two of them goes to
    // the one it is over rather than to the lower index.
    PuzzlePieceHolderComponent* FindInsidePuzzlePieceHolderComponent(const PuzzlePieceComponent* piece) const;
    void SwitchPieces(PuzzlePieceComponent* piece, PuzzlePieceHolderComponent* newHolderParentComponent);
    // Flies the piece to its holder with an elastic jump; touch comes back on landing when asked.
    void PuzzlePieceToStartPosition(PuzzlePieceComponent* piece, bool touchAfterTransition);
    void PuzzlePieceToFront(PuzzlePieceComponent* piece);
    void MinigameComplete();

    // The move the hint shows: the piece that belongs in the first wrong holder, and that holder.
    struct HintPair {
        PuzzlePieceComponent* piece = nullptr;
        PuzzlePieceHolderComponent* holder = nullptr;
    };
    std::optional<HintPair> NextHintPair() const;
    // True while every piece can be dragged (the picture is playable and nothing is flying).
    bool Playable() const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Update() override { multiPurposeTimeTrigger.Update(); }

  private:
    void PuzzleSolved(PuzzlePieceComponent* piece, PuzzlePieceComponent* other);
    void BecomePlayable();
};

}  // namespace minigames::mg11
