#pragma once

#include <vector>

#include "game/app/mono_singleton.h"
#include "game/menu/icon_controller.h"
#include "game/menu/icon_touch_controller.h"
#include "game/menu/minigame_icon_data.h"

// The map's fifteen icons: lays them out in map order and opens the minigame of a tapped one.
class MapIconsManager : public MonoSingleton<MapIconsManager> {
  public:
    engine::Ref<IconTouchController> iconTouchController;
    std::vector<engine::Ref<IconController>> iconControllers;  // in map order
    MenuIconsConfiguration menuIconsConfiguration;

    // Records the icon's map position for the minigame's song and opens its scene. False (and
    // nothing recorded) while another scene change is already under way.
    bool MinigameIconClicked(IconController* iconController);
    void DeselectAll();
    // The first configuration entry for the minigame, or null.
    const MinigameIconData* FindMinigameData(MinigameType minigameType) const;

  protected:
    void OnSingletonAwake() override;
};
