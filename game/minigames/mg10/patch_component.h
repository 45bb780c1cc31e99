#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/shared/touch/drag_to_target_touch.h"

namespace minigames::mg10 {

class GameManager;

// A patch for the balloon's hole, dragged by one finger through the multi-touch manager. The
// component is never disabled: `IsTouchable` alone says whether drags reach the manager. Moves
// carry the patch at the depth it had when grabbed.
class PatchComponent
    : public shared::touch_manager::DragToTargetTouch<PatchComponent, GameManager,
                                                      shared::touch_manager::CarriedDepth::AsGrabbed> {
  public:
    // Scene data.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SceneObject* root = nullptr;

    bool IsCorrect = false;
    bool IsTouchable = false;
    engine::Vec2 StartPosition;
    int DefaultSortingOrder = 0;

    int SortingOrder() const { return spriteRenderer ? spriteRenderer->sortingOrder : 0; }
    void SetSortingOrder(int order) {
        if (spriteRenderer) spriteRenderer->sortingOrder = order;
    }

    bool AcceptsDrags() const { return IsTouchable; }
    void BeganDrag(GameManager& gm);
    void Dragged(GameManager& gm);
    void EndedDrag(GameManager& gm);

    void SetPatch(const engine::Sprite* sprite, bool isCorrect);
    void SetVisible(bool visible);
    void SaveCurrentPositionAsStartPosition();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
};

}  // namespace minigames::mg10
