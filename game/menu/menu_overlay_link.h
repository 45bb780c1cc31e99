#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/event.h"

class UiManager;

// The map's subscriptions to the overlay: the back button's event while the map is active, and
// the parents menu's music and rate buttons for the scene's lifetime.
class MenuOverlayLink {
  public:
    void SubscribeBack(UiManager& ui, engine::Callback<void()> onBack);
    void UnsubscribeBack(UiManager& ui);
    // Also tells the parents menu whether the music starts muted.
    void SubscribeParentsMenu(UiManager& ui, bool musicMuted, std::function<void(bool)> onMusic,
                              engine::Callback<void()> onRate);
    void UnsubscribeParentsMenu(UiManager& ui);

  private:
    engine::Event<>::Token backToken_ = 0;
    engine::Event<bool>::Token musicToken_ = 0;
    engine::Event<>::Token rateToken_ = 0;
};
