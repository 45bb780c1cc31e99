/*
 * Keeps the state of the board: which picture is up, which piece is paired with which holder, and
 * how the pieces are drawn. InitializeRandomPuzzle deals a solved picture and
 * RandomizePiecePositions then re-pairs the same pieces, so they are called in that order. One
 * index links a piece, its home holder and its faint background quarter. Pairings made here move
 * the piece at once, while swaps during play are made and animated by GameManager.
 */
#include "game/minigames/mg11/puzzle_component.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg11/puzzle_piece_component.h"
#include "game/minigames/mg11/puzzle_piece_holder_component.h"
#include "game/minigames/mg11/puzzle_piece_touch_component.h"

namespace minigames::mg11 {

namespace {

// GameManager waits by its own constants, kGrowTime and kHiddenTime, which must not be shorter
// than these two.
constexpr float kShowTime = 0.3f;
constexpr float kHideTime = 0.2f;

// Gives null for an index out of range, which the callers skip, so a bad id in the picture data
// drops one quarter instead of reading past the list.
template <typename T>
T* At(const std::vector<T*>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void PuzzleComponent::InitializeRandomPuzzle() {
    const std::vector<PuzzleData>& pictures = puzzleDataConfiguration.Puzzle();
    if (pictures.empty()) return;
    if (puzzlesList.empty())
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i) puzzlesList.push_back(i);
    // The result is used directly as an index, so the upper bound has to be exclusive.
    int k = engine::Runtime::Current().Rng().Range(0, static_cast<int>(puzzlesList.size()));
    currentPuzzle_ = puzzlesList[static_cast<std::size_t>(k)];
    // Erases by place in the list, not by picture number: from {0, 2, 5}, k = 1 shows picture 2
    // and leaves {0, 5}. The list is refilled once it is empty.
    puzzlesList.erase(puzzlesList.begin() + k);
    if (currentPuzzle_ < 0 || currentPuzzle_ >= static_cast<int>(pictures.size())) return;
    for (const PuzzlePieceVisualData& entry :
         pictures[static_cast<std::size_t>(currentPuzzle_)].pieceVisualData) {
        const int id = entry.PositionId;
        PuzzlePieceComponent* piece = At(puzzlePieceComponents, id);
        if (!piece) continue;
        piece->SetPiece(entry.PuzzlePiece, id);
        SetDefaultPuzzlePieceParent(piece, At(puzzlePieceHolderComponents, id));
        if (engine::SpriteRenderer* background = At(backgroundPieces, id))
            background->sprite = entry.PuzzlePiece;
    }
}

void PuzzleComponent::RandomizePiecePositions() {
    lastArrangement_ = engine::Runtime::Current().Rng().Range(0, static_cast<int>(kArrangements.size()));
    // Entry i names the piece for holder i: {0, 2, 1, 3} swaps the middle two and leaves 0 and 3
    // at home. Each row holds all four pieces once, so no old pairing survives.
    const std::array<int, kPieceCount>& arrangement =
        kArrangements[static_cast<std::size_t>(lastArrangement_)];
    for (int i = 0; i < kPieceCount; ++i)
        SetDefaultPuzzlePieceParent(At(puzzlePieceComponents, arrangement[static_cast<std::size_t>(i)]),
                                    At(puzzlePieceHolderComponents, i));
}

void PuzzleComponent::SetDefaultPuzzlePieceParent(PuzzlePieceComponent* piece,
                                                  PuzzlePieceHolderComponent* holder) {
    if (!piece || !holder) return;
    piece->SetParentHolderComponent(holder);
    holder->SetPuzzlePieceChildComponent(piece);
    piece->Object().SetParent(&holder->Object(), false);
    // Set after the new parent, because the position is relative to it.
    piece->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void PuzzleComponent::ChangePiecesVisibility(bool show) {
    PlaySound(show ? "spawnPop" : "whooshOut");
    for (PuzzlePieceComponent* piece : puzzlePieceComponents) {
        if (!piece) continue;
        engine::SceneObject* obj = &piece->Object();
        engine::Tween::Kill(obj);
        if (show)
            engine::Tween::Scale(obj, {1.0f, 1.0f, 1.0f}, kShowTime).SetEase(engine::Ease::OutBack);
        else
            engine::Tween::Scale(obj, {0.0f, 0.0f, 0.0f}, kHideTime).SetEase(engine::Ease::InBack);
    }
}

void PuzzleComponent::ShowBackground(bool show) {
    for (engine::SpriteRenderer* background : backgroundPieces)
        if (background) background->Object().SetActive(show);
}

// Reads pairings alone, so it turns true while the last pieces are still flying. A missing holder
// or an empty one makes it false.
bool PuzzleComponent::IsPuzzleComplete() const {
    for (PuzzlePieceHolderComponent* holder : puzzlePieceHolderComponents) {
        PuzzlePieceComponent* piece = holder ? holder->PuzzlePieceChildComponent() : nullptr;
        if (!piece || piece->CorrectPositionId() != holder->PositionId()) return false;
    }
    return true;
}

void PuzzleComponent::PuzzlePieceToFront(PuzzlePieceComponent* piece) {
    if (!piece) return;
    const int top = piece->DefaultSortingOrder() + kPieceRaise;
    for (PuzzlePieceComponent* p : puzzlePieceComponents) {
        if (!p) continue;
        const int low = p->DefaultSortingOrder();
        // With defaults of 10 the top is 12. Touching A puts A at 12; touching B then lowers A to
        // 11 and puts B at 12; touching C leaves A at 10, B at 11 and C at 12. Taking min and max
        // keeps the clamp's bounds in order when defaults differ.
        p->SetSortingOrder(std::clamp(p->SortingOrder() - 1, std::min(low, top), std::max(low, top)));
    }
    // Comes after the loop, which lowers the touched piece as well.
    piece->SetSortingOrder(top);
}

void PuzzleComponent::EnableTouchOnAllPuzzlePieces(bool enable) {
    for (PuzzlePieceComponent* piece : puzzlePieceComponents)
        if (piece && piece->PieceTouchComponent()) piece->PieceTouchComponent()->SetEnabled(enable);
}

void PuzzleComponent::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, currentPuzzle_, lastArrangement_, puzzlesList);
    fields["complete"] = IsPuzzleComplete();
}

}  // namespace minigames::mg11
