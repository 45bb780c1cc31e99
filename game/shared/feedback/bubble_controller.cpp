#include "game/shared/feedback/bubble_controller.h"

#include <algorithm>
#include <cmath>

#include "game/audio/audio_manager.h"

namespace minigames::shared {

void BubbleController::Awake() {
    if (itemSpriteRenderer) itemScaleX_ = std::fabs(itemSpriteRenderer->Object().transform.LocalScale().x);
    InitBackground();
}

void BubbleController::SetBackground(BubbleType type) {
    auto i = static_cast<std::size_t>(type);
    if (bubbleSpriteRenderer && i < bubbleSprites.size()) bubbleSpriteRenderer->sprite = bubbleSprites[i];
}

void BubbleController::SetItem(int id, bool flipX) {
    int last = std::max(0, static_cast<int>(itemSprites.size()) - 1);
    itemId = std::clamp(id, 0, last);
    if (!itemSpriteRenderer) return;
    if (!itemSprites.empty()) itemSpriteRenderer->sprite = itemSprites[itemId];
    engine::Transform& t = itemSpriteRenderer->Object().transform;
    float a = itemScaleX_;
    t.SetLocalScale({flipX ? -a : a, t.LocalScale().y, 1.0f});
}

void BubbleController::ShowBubble(bool b, bool instant) {
    const char* state = b ? "bubble_show" : "bubble_hide";
    if (b && !instant) {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("dirtPop");
    }
    if (animator) animator->Play(state, 0, instant ? 1.0f : 0.0f);
}

}  // namespace minigames::shared
