/*
 * Keeps one puzzle piece's home, draw order and picture. Awake records where the piece stands and
 * its sorting order, so it must run while the piece is still at home; the snap tests and ToFront
 * measure against those records.
 */
#include "game/minigames/mg01_mg02/puzzle_piece_controller.h"

namespace minigames::mg01_mg02 {

void PuzzlePieceController::Awake() {
    finalPosition_ = GetTransform().Position();
    if (puzzleSpriteRenderer) defaultSortingOrder = puzzleSpriteRenderer->sortingOrder;
}

engine::SpriteRenderer* PuzzlePieceController::Overlay() const {
    engine::SceneObject& o = Object();
    if (o.ChildCount() == 0 || o.Child(0)->ChildCount() == 0) return nullptr;
    return o.Child(0)->Child(0)->GetComponent<engine::SpriteRenderer>();
}

// Raising adds to the current order, so each raise needs a lowering before the next: 10 becomes
// 20, with the outline at 21.
void PuzzlePieceController::ToFront(bool b) {
    if (!puzzleSpriteRenderer) return;
    puzzleSpriteRenderer->sortingOrder =
        b ? puzzleSpriteRenderer->sortingOrder + kRaise : defaultSortingOrder;
    if (engine::SpriteRenderer* overlay = Overlay())
        overlay->sortingOrder = puzzleSpriteRenderer->sortingOrder + 1;
}

void PuzzlePieceController::SetSprite(const engine::Sprite* sprite) {
    if (puzzleSpriteRenderer) puzzleSpriteRenderer->sprite = sprite;
}

bool PuzzlePieceController::CoversHome() const {
    if (!collider2d) return false;
    engine::Vec2 home{finalPosition_.x, finalPosition_.y};
    // The closest point equals the home itself when the collider covers it, to within 0.00001
    // units.
    engine::Vec2 c = collider2d->ClosestPoint(home);
    float dx = c.x - home.x, dy = c.y - home.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool PuzzlePieceController::AtHome() const {
    engine::Vec3 p = GetTransform().Position();
    float dx = p.x - finalPosition_.x, dy = p.y - finalPosition_.y, dz = p.z - finalPosition_.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

}  // namespace minigames::mg01_mg02
