/*
 * Keeps a copy's picture, size and bubble in step. SetItem stores the size before it scales the
 * root, because Scale() reads the stored size; ShowBubble then moves that same root along y while
 * the bubble appears or goes.
 */
#include "game/minigames/mg15/sort_item_component.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"

namespace minigames::mg15 {

void SortItemComponent::Awake() {
    defaultSortingOrder_ = SortingOrder();
}

void SortItemComponent::OnEnable() {
    // Clears the x offset and any lift left from an earlier hide; z stays as it was.
    if (root) root->transform.SetLocalPosition({0.0f, 0.0f, root->transform.LocalPosition().z});
}

void SortItemComponent::SetItem(const engine::Sprite* sprite, SizeType size) {
    size_ = size;
    if (itemSprite) {
        itemSprite->sprite = sprite;
        itemSprite->SetEnabled(true);
    }
    if (root) {
        const float s = Scale();
        root->transform.SetLocalScale({s, s, root->transform.LocalScale().z});
    }
}

void SortItemComponent::ShowBubble(bool show, bool instant) {
    if (!bubbleTransform) return;
    if (instant) {
        // A pop-in still running would go on changing the scale after it is set to 1 here.
        engine::Tween::Kill(bubbleTransform);
        bubbleTransform->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        bubbleTransform->SetActive(show);
        return;
    }
    // A quick pick-up and return would otherwise leave two tweens pulling the root to different
    // heights.
    if (root) engine::Tween::Kill(root);
    engine::Tween::Kill(bubbleTransform);
    if (show) {
        bubbleTransform->transform.SetLocalScale({0.6f, 0.6f, 1.0f});
        bubbleTransform->SetActive(true);
        engine::Tween::Scale(bubbleTransform, {1.0f, 1.0f, 1.0f}, 0.5f).SetEase(engine::Ease::OutBack);
        if (root) engine::Tween::MoveLocalY(root, 0.0f, 0.1f).SetEase(engine::Ease::OutSine);
    } else {
        bubbleTransform->SetActive(false);
        if (root) engine::Tween::MoveLocalY(root, kLiftedY, 0.2f).SetEase(engine::Ease::OutBack);
    }
}

void SortItemComponent::Describe(nlohmann::json& fields) const {
    fields["size"] = IndexOf(size_);
    fields["scale"] = Scale();
    fields["sortingOrder"] = SortingOrder();
    fields["bubble"] = BubbleShown();
    fields["start"] = {startPosition_.x, startPosition_.y, startPosition_.z};
}

}  // namespace minigames::mg15
