#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg11/puzzle_visual_data_configuration.h"

namespace minigames::mg11 {

class PuzzlePieceComponent;
class PuzzlePieceHolderComponent;

// The board: four fixed holders, four pieces and, under each holder, a faint copy of the quarter
// that belongs there. Picks the pictures (no repeat until every picture has been shown), shuffles
// the pieces among the holders and tells when every piece sits in its own holder.
class PuzzleComponent : public engine::Component {
  public:
    static constexpr int kPieceCount = 4;
    // The shuffles, as the piece for holders 0..3. None leaves all four pieces in place.
    static constexpr std::array<std::array<int, kPieceCount>, 7> kArrangements{
        {{0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, {1, 3, 0, 2}, {2, 1, 0, 3}, {1, 2, 3, 0}, {3, 0, 2, 1}}};
    static constexpr int kPieceRaise = 2;  // a touched piece draws this far above its default

    PuzzleVisualDataConfiguration puzzleDataConfiguration;
    std::vector<PuzzlePieceHolderComponent*> puzzlePieceHolderComponents;
    std::vector<PuzzlePieceComponent*> puzzlePieceComponents;
    std::vector<engine::SpriteRenderer*> backgroundPieces;
    std::vector<int> puzzlesList;

    const std::vector<PuzzlePieceHolderComponent*>& PuzzlePieceHolderComponents() const {
        return puzzlePieceHolderComponents;
    }
    const std::vector<PuzzlePieceComponent*>& PuzzlePieceComponents() const { return puzzlePieceComponents; }

    // Takes a picture not shown yet and puts each of its pieces in its own holder.
    void InitializeRandomPuzzle();
    // Moves the pieces to one of the seven shuffles.
    void RandomizePiecePositions();
    // Pairs piece and holder (both sides), puts the piece under the holder, at its centre.
    void SetDefaultPuzzlePieceParent(PuzzlePieceComponent* piece, PuzzlePieceHolderComponent* holder);
    // Grows the pieces back ("spawnPop") or shrinks them away ("whooshOut").
    void ChangePiecesVisibility(bool show);
    void ShowBackground(bool show);
    bool IsPuzzleComplete() const;
    // The touched piece draws on top, the one touched before just below it, the rest at their default.
    void PuzzlePieceToFront(PuzzlePieceComponent* piece);
    void EnableTouchOnAllPuzzlePieces(bool enable);

    // The picture on the board (-1 before the first) and the shuffle last drawn (-1 before the first).
    int CurrentPuzzle() const { return currentPuzzle_; }
    int LastArrangement() const { return lastArrangement_; }

    void Describe(nlohmann::json& fields) const override;

  private:
    int currentPuzzle_ = -1;
    int lastArrangement_ = -1;
};

}  // namespace minigames::mg11
