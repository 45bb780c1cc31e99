#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg11 {

class PuzzlePieceHolderComponent;
class PuzzlePieceTouchComponent;

// One quarter of the picture: its sprite, the holder where it belongs and the holder it sits in now.
class PuzzlePieceComponent : public engine::Component {
  public:
    engine::SpriteRenderer* spriteRenderer = nullptr;
    PuzzlePieceTouchComponent* puzzlePieceTouchComponent = nullptr;

    PuzzlePieceTouchComponent* PieceTouchComponent() const { return puzzlePieceTouchComponent; }
    // The renderer's sorting order when the piece was created.
    int DefaultSortingOrder() const { return defaultSortingOrder_; }
    int SortingOrder() const { return spriteRenderer ? spriteRenderer->sortingOrder : defaultSortingOrder_; }
    void SetSortingOrder(int order) {
        if (spriteRenderer) spriteRenderer->sortingOrder = order;
    }
    int CorrectPositionId() const { return correctPositionId_; }
    PuzzlePieceHolderComponent* ParentHolderComponent() const { return parentHolder_; }
    void SetParentHolderComponent(PuzzlePieceHolderComponent* holder) { parentHolder_ = holder; }
    // Shows `sprite` and makes holder `correctId` the piece's own.
    void SetPiece(const engine::Sprite* sprite, int correctId);
    // Whether the piece sits in its own holder.
    bool InCorrectHolder() const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    int defaultSortingOrder_ = 0;
    int correctPositionId_ = 0;
    PuzzlePieceHolderComponent* parentHolder_ = nullptr;
};

}  // namespace minigames::mg11
