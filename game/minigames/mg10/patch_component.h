#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg10 {

// A patch for the balloon's hole, dragged by one finger through the multi-touch manager. The
// component is never disabled: `IsTouchable` alone says whether drags reach the manager.
class PatchComponent : public shared::touch_manager::DraggableGameObject {
  public:
    // Scene data.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SceneObject* root = nullptr;

    bool isFocus = false;
    engine::Vec3 touchOffset;
    bool IsCorrect = false;
    bool IsTouchable = false;
    engine::Vec2 StartPosition;
    int DefaultSortingOrder = 0;

    int SortingOrder() const { return spriteRenderer ? spriteRenderer->sortingOrder : 0; }
    void SetSortingOrder(int order) {
        if (spriteRenderer) spriteRenderer->sortingOrder = order;
    }

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldTouchPosition) override;

    void SetPatch(const engine::Sprite* sprite, bool isCorrect);
    void SetVisible(bool visible);
    void SaveCurrentPositionAsStartPosition();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
};

}  // namespace minigames::mg10
