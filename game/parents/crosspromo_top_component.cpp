/*
 * Keeps a copy of the item on display and turns button clicks into an event carrying that item's
 * link. Until SetCrosspromoItem is called the copy is empty, so clicks raise nothing. Awake and
 * OnDestroy pair the button subscription, whose callback captures this component.
 */
#include "game/parents/crosspromo_top_component.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

void CrosspromoTopComponent::Awake() {
    if (button) clickToken_ = button->onClick.Add([this] { Clicked(); });
}

void CrosspromoTopComponent::OnDestroy() {
    if (button && clickToken_) button->onClick.Remove(clickToken_);
}

void CrosspromoTopComponent::Clicked() {
    if (currentCrosspromoDataItem_.GooglePlayLink.empty()) return;
    // The event passes its argument by reference, so a local copy keeps the link unchanged if a
    // handler sets another item during the call.
    std::string link = currentCrosspromoDataItem_.GooglePlayLink;
    CrosspromoTopClicked.Raise(link);
}

void CrosspromoTopComponent::SetCrosspromoItem(const CrosspromoItemData& crosspromoDataItem) {
    currentCrosspromoDataItem_ = crosspromoDataItem;
    SetIcon(crosspromoDataItem.PromotedAppIcon);
}

void CrosspromoTopComponent::SetInteractable(bool enable) {
    if (button) button->interactable = enable;
}

void CrosspromoTopComponent::SetIcon(const engine::Sprite* newIcon) {
    if (icon) icon->sprite = newIcon;
}

void CrosspromoTopComponent::Describe(nlohmann::json& f) const {
    f["packageName"] = currentCrosspromoDataItem_.PackageName;
    f["link"] = currentCrosspromoDataItem_.GooglePlayLink;
}
