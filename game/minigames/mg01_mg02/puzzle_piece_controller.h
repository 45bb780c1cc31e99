#pragma once

#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg01_mg02 {

class PuzzlePieceTouchController;

// One jigsaw piece: its picture, its collider, its home (where it was built) and its scattered start.
class PuzzlePieceController : public engine::Component {
  public:
    static constexpr int kRaise = 10;

    engine::SpriteRenderer* puzzleSpriteRenderer = nullptr;
    PuzzlePieceTouchController* puzzlePieceTouchController = nullptr;
    engine::Collider2D* collider2d = nullptr;
    int defaultSortingOrder = 0;

    PuzzlePieceTouchController* TouchController() const { return puzzlePieceTouchController; }
    engine::Collider2D* Collider2d() const { return collider2d; }
    engine::Vec3 FinalPosition() const { return finalPosition_; }
    engine::Vec3 StartPosition() const { return startPosition_; }

    // Raised by 10 while dragged; back to the default order otherwise. The outline rides on top.
    void ToFront(bool b);
    void CacheStartPosition() { startPosition_ = GetTransform().Position(); }
    void SetSprite(const engine::Sprite* sprite);
    // The outline drawn over the picture (first child's first child).
    engine::SpriteRenderer* Overlay() const;
    // The collider covers the piece's home point (the snap test).
    bool CoversHome() const;
    bool AtHome() const;

  protected:
    void Awake() override;

  private:
    engine::Vec3 finalPosition_;
    engine::Vec3 startPosition_;
};

}  // namespace minigames::mg01_mg02
