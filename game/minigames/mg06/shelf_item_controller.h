#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg06 {

// One ingredient on a conveyor shelf: which one it is (its picture), its wrong-touch blink, and
// the hint (a pointing hand and a glow, two children shown together).
class ShelfItemController : public engine::Component {
  public:
    static constexpr int kPictureCount = 24;

    std::vector<const engine::Sprite*> shelfItemSprites;  // by id
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Animator* animator = nullptr;  // has "wrong_item", whose end event calls AnimationEnd
    engine::SceneObject* hintHand = nullptr;
    engine::SceneObject* hintGlow = nullptr;

    engine::SceneObject* ParentShelfGameObject() const { return parentShelf_.Get(); }
    void SetParentShelfGameObject(engine::SceneObject* shelf) { parentShelf_ = engine::Ref(shelf); }
    int ItemId() const { return itemId_; }
    engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer; }

    // Clamps the id to the picture list, shows that picture and keeps the id.
    void SetItemImage(int id);
    // Enables the animator and plays "wrong_item" from its start.
    void BlinkWrong();
    // End of "wrong_item": the animator is switched off again.
    void AnimationEnd();
    void ShowHint(bool b);
    bool HintShown() const { return hintHand && hintHand->ActiveSelf(); }

    // "idle" (default, writes nothing) and "wrong_item" (0.5 s: a wiggle and a reddish blink,
    // event "AnimationEnd" at its end).
    static std::shared_ptr<const engine::AnimatorController> WrongItemController();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::SceneObject> parentShelf_;
    int itemId_ = 0;
};

}  // namespace minigames::mg06
