#pragma once

#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

// The looping background songs. "bgSong1" is the map's theme, "bgSong2" to "bgSong6" the
// minigames', "bgLullaby" the good-night scene's.
namespace sfx {

struct SongRecipe {
    std::string name;
    Stereo (*render)();
};

const std::vector<SongRecipe>& AllSongs();

}  // namespace sfx
