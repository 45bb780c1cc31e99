/*
 * Sets a round's copies out by list index, so copy i and box i must belong together. The centring
 * step reads the positions of the outer copies, so it has to run after the alignment, whose x for
 * the second copy it replaces while keeping its y.
 */
#include "game/minigames/mg15/sort_items_aligner.h"

#include "game/minigames/mg15/box_component.h"
#include "game/minigames/mg15/sort_item_component.h"

namespace minigames::mg15 {

namespace {
// The rim's distance from the bubble's centre as a share of the full width: a bubble 2 units wide
// has its rim 0.944 from the centre.
constexpr float kRimFraction = 0.472f;

float BubbleWidth(const SortItemComponent& item) {
    return item.bubbleSpriteRenderer ? item.bubbleSpriteRenderer->GetBounds().Size().x : 0.0f;
}
}  // namespace

void SortItemsAligner::AlignSortItemsToBoxes(const std::vector<SortItemComponent*>& sortItemComponents,
                                             const std::vector<BoxComponent*>& boxComponents,
                                             const engine::Camera* mainCamera, float topOffset) {
    if (!mainCamera) return;
    const float top = mainCamera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
    // With the view's top at 6, a 4:3 screen (1.33) puts the copies at y = 2; at 16:10 (1.6) a
    // topOffset of 3 puts them at y = 3.
    const float d = static_cast<double>(mainCamera->Aspect()) < kNarrowAspect ? kNarrowTopOffset : topOffset;
    for (std::size_t i = 0; i < sortItemComponents.size() && i < boxComponents.size(); ++i) {
        SortItemComponent* item = sortItemComponents[i];
        BoxComponent* box = boxComponents[i];
        if (!item || !box) continue;
        item->GetTransform().SetPosition({box->GetTransform().Position().x, top - d, 0.0f});
    }
}

void SortItemsAligner::CenterSortItemBetweenFirstAndThird(
    const std::vector<SortItemComponent*>& sortItemComponents) {
    if (sortItemComponents.size() < 3) return;
    SortItemComponent* first = sortItemComponents[0];
    SortItemComponent* second = sortItemComponents[1];
    SortItemComponent* third = sortItemComponents[2];
    if (!first || !second || !third) return;
    const float a = first->GetTransform().Position().x + kRimFraction * BubbleWidth(*first);
    const float b = third->GetTransform().Position().x - kRimFraction * BubbleWidth(*third);
    const float y = second->GetTransform().Position().y;
    second->GetTransform().SetPosition({a + (b - a) * 0.5f, y, 0.0f});
}

}  // namespace minigames::mg15
