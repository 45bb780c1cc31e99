#pragma once

#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

// One promoted app.
struct CrosspromoItemData {
    std::string PackageName;
    std::string AppStoreLink;
    std::string GooglePlayLink;  // the store link that a click opens
    const engine::Sprite* PromotedAppIcon = nullptr;
};

// The cross-promotion's configuration: the apps it rotates through (at least one of them another
// app than this one) and an optional first day ("dd.MM.yyyy") before which it stays hidden.
struct CrosspromoConfiguration {
    std::vector<CrosspromoItemData> CrosspromoItems;
    bool ShowCrosspromoVisibleAfterDate = false;
    std::string CrosspromoVisibleDate;

    // The configuration shipped with the game (placeholder apps under example.org).
    static CrosspromoConfiguration Default();
};
