/*
 * Ties the map's handlers to the overlay's events by token, with zero meaning not subscribed.
 * Subscribing again drops the earlier handlers first, so repeated calls do not stack them.
 */
#include "game/menu/menu_overlay_link.h"

#include "game/parents/parents_menu_component.h"
#include "game/screens/ui_manager.h"

void MenuOverlayLink::SubscribeBack(UiManager& ui, engine::Callback<void()> onBack) {
    UnsubscribeBack(ui);
    backToken_ = ui.MenuBackButtonClickedEvent.Add(std::move(onBack));
}

void MenuOverlayLink::UnsubscribeBack(UiManager& ui) {
    if (backToken_) ui.MenuBackButtonClickedEvent.Remove(backToken_);
    backToken_ = 0;
}

void MenuOverlayLink::SubscribeParentsMenu(UiManager& ui, bool musicMuted, std::function<void(bool)> onMusic,
                                           engine::Callback<void()> onRate) {
    ParentsMenuComponent* menu = ui.GetParentsMenuComponent();
    // Without a parents menu nothing is subscribed, and the starting mute state is not passed on
    // either.
    if (!menu) return;
    UnsubscribeParentsMenu(ui);
    menu->SetInitiallyMusicMuted(musicMuted);
    musicToken_ = menu->OnChangeMusicButtonClickedEvent.Add(std::move(onMusic));
    rateToken_ = menu->OnRateUsButtonClickedEvent.Add(std::move(onRate));
}

void MenuOverlayLink::UnsubscribeParentsMenu(UiManager& ui) {
    ParentsMenuComponent* menu = ui.GetParentsMenuComponent();
    if (menu) {
        if (musicToken_) menu->OnChangeMusicButtonClickedEvent.Remove(musicToken_);
        if (rateToken_) menu->OnRateUsButtonClickedEvent.Remove(rateToken_);
    }
    // Cleared even when the menu is already gone, so that an old token is not used on a menu that
    // appears later.
    musicToken_ = 0;
    rateToken_ = 0;
}
