/*
 * Switches the adults' menu between its tabs by passing the work to one chosen layout, and turns
 * the rate and music presses into events for whoever listens. Opening happens on enabling and
 * again on start; the first opening picks the layout and sets it up, later ones reuse it. Without
 * a layout the tab buttons do nothing, while the two events are still raised.
 */
#include "game/parents/parents_menu_component.h"

#include <nlohmann/json.hpp>

#include "game/parents/mute_music_button_component.h"
#include "game/parents/platform_category_holder_component.h"

void ParentsMenuComponent::InitializeForPlatform() {
    // Both layouts carry the same tabs; this game ships the Android one on every platform.
    currentHolder_ = androidCategoryHolder ? androidCategoryHolder : iosCategoryHolder;
    if (iosCategoryHolder) iosCategoryHolder->Object().SetActive(false);
    if (androidCategoryHolder) androidCategoryHolder->Object().SetActive(false);
    if (!currentHolder_) return;
    // The music state and button sprites go in before the layout is shown, and before
    // OpenCategoryPanel paints the tabs with those sprites.
    if (MuteMusicButtonComponent* music = currentHolder_->GetMuteMusicButtonComponent())
        music->SetIsMusicMuted(isInitiallyMusicMuted_);
    currentHolder_->InitializeButtonSprites(normalButtonSprite, highlightedButtonSprite);
    currentHolder_->Object().SetActive(true);
}

void ParentsMenuComponent::Open() {
    if (!currentHolder_) InitializeForPlatform();
    if (currentHolder_) currentHolder_->OpenCategoryPanel(Category::DearParents);
}

void ParentsMenuComponent::OnEnable() {
    Open();
}

void ParentsMenuComponent::Start() {
    Open();
}

void ParentsMenuComponent::Close() {
    Object().SetActive(false);
}

void ParentsMenuComponent::OnDearParentButtonClicked() {
    if (currentHolder_) currentHolder_->OpenCategoryPanel(Category::DearParents);
}

void ParentsMenuComponent::OnContactUsButtonClicked() {
    if (currentHolder_) currentHolder_->OpenCategoryPanel(Category::ContactUs);
}

void ParentsMenuComponent::OnRateUsButtonClicked() {
    OnRateUsButtonClickedEvent.Raise();
}

void ParentsMenuComponent::OnMusicButtonClicked(bool isMusicMuted) {
    OnChangeMusicButtonClickedEvent.Raise(isMusicMuted);
}

void ParentsMenuComponent::Describe(nlohmann::json& f) const {
    f["isInitiallyMusicMuted"] = isInitiallyMusicMuted_;
}
