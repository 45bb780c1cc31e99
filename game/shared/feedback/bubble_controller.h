#pragma once

#include <vector>

#include "engine//anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::shared {

enum class BubbleType : std::int32_t { Blue = 0, Violet = 1 };

// A thought bubble showing a wanted item; shown and hidden by its "bubble_show" / "bubble_hide"
// states.
class BubbleController : public engine::Component {
  public:
    engine::SpriteRenderer* itemSpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> itemSprites;
    engine::SpriteRenderer* bubbleSpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> bubbleSprites;
    BubbleType bubbleType = BubbleType::Blue;
    engine::Animator* animator = nullptr;
    int itemId = 0;

    // Out-of-range ids are clamped; the picture is mirrored exactly when flipX is true.
    void SetItem(int id, bool flipX);
    void ShowBubble(bool b, bool instant);
    void SetBackground(BubbleType type);
    void InitBackground() { SetBackground(bubbleType); }
    // The states a bubble's animator needs: "bubble_show" pops it up from nothing (0.35 s),
    // "bubble_hide" shrinks it away (0.2 s).
    static std::shared_ptr<const engine::AnimatorController> ShowHideController();

  protected:
    void Awake() override;

  private:
    float itemScaleX_ = 1.0f;  // the item renderer's x scale from the scene
};

}  // namespace minigames::shared
