/*
 * Builds the shipped configuration as a new value on every call, with the icons looked up by name
 * at that moment. The items hold plain pointers to the sprites and do not own them.
 */
#include "game/parents/crosspromo_configuration.h"

#include "engine/render/sprites.h"

CrosspromoConfiguration CrosspromoConfiguration::Default() {
    CrosspromoConfiguration c;
    c.CrosspromoItems = {
        {"org.example.playmap.shapes", "https://apps.example.org/ios/playmap-shapes",
         "https://play.example.org/store/apps/details?id=org.example.playmap.shapes",
         engine::TryFindSprite("promo-app-1")},
        {"org.example.playmap", "https://apps.example.org/ios/playmap",
         "https://play.example.org/store/apps/details?id=org.example.playmap",
         engine::TryFindSprite("house")},
        {"org.example.playmap.colours", "https://apps.example.org/ios/playmap-colours",
         "https://play.example.org/store/apps/details?id=org.example.playmap.colours",
         engine::TryFindSprite("promo-app-2")},
    };
    // While this is false, CrosspromoService::ValidateShowDate returns true before it reads the
    // date, so the date below has no effect.
    c.ShowCrosspromoVisibleAfterDate = false;
    c.CrosspromoVisibleDate = "01.01.2024";
    return c;
}
