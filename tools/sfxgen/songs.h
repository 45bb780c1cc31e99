#pragma once

#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

// The six looping background songs. "bgSong1" is the map's theme, the others the minigames'.
namespace sfx {

struct SongRecipe {
    std::string name;
    Stereo (*render)();
};

const std::vector<SongRecipe>& AllSongs();

}  // namespace sfx
