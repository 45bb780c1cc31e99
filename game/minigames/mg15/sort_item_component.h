#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg15/size_type.h"

namespace minigames::mg15 {

class BoxComponent;
class SortItemSmokeParticlesComponent;
class SortItemTouchComponent;

// One copy of the round's tool: the picture (on `root`, scaled for its size) in a soap bubble.
// Picking it up lets the tool out of its bubble; sending it back puts it in again.
class SortItemComponent : public engine::Component {
  public:
    static constexpr float kLiftedY = 0.1f;  // the tool's lift out of its bubble

    // Scene data.
    engine::SpriteRenderer* itemSprite = nullptr;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* bubbleTransform = nullptr;
    engine::SpriteRenderer* bubbleSpriteRenderer = nullptr;
    SortItemTouchComponent* sortItemTouchComponent = nullptr;
    SortItemSmokeParticlesComponent* smokeParticlesComponent = nullptr;
    std::array<float, kSizeCount> sizeScales{0.4f, 0.7f, 1.0f};

    // Shows the picture at the size's scale.
    void SetItem(const engine::Sprite* sprite, SizeType size);
    // Instant: the bubble at scale 1, shown or hidden. Animated show: the bubble pops back in and
    // the tool settles into it; animated hide: the bubble is gone at once and the tool lifts.
    void ShowBubble(bool show, bool instant);
    void CacheStartPosition() { startPosition_ = GetTransform().Position(); }

    SizeType Size() const { return size_; }
    float Scale() const { return sizeScales[static_cast<std::size_t>(IndexOf(size_))]; }
    BoxComponent* MatchingBoxComponent() const { return matchingBox_; }
    void SetMatchingBoxComponent(BoxComponent* box) { matchingBox_ = box; }
    int DefaultSortingOrder() const { return defaultSortingOrder_; }
    engine::Vec3 StartPosition() const { return startPosition_; }
    int SortingOrder() const { return itemSprite ? itemSprite->sortingOrder : 0; }
    void SetSortingOrder(int order) {
        if (itemSprite) itemSprite->sortingOrder = order;
    }
    bool BubbleShown() const { return bubbleTransform && bubbleTransform->ActiveSelf(); }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    // Activation puts the tool back in the middle of its bubble.
    void OnEnable() override;

  private:
    SizeType size_ = SizeType::Small;
    BoxComponent* matchingBox_ = nullptr;
    int defaultSortingOrder_ = 0;
    engine::Vec3 startPosition_;
};

}  // namespace minigames::mg15
