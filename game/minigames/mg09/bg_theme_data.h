#pragma once

namespace minigames::mg09 {

// One look of the pairs table: which background object is shown and which back all cards wear.
struct BgThemeData {
    int BackgroundId = 0;  // index into the manager's backgrounds
    int CardBackId = 0;    // index into every card's cardBacks
};

}  // namespace minigames::mg09
