#pragma once

#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

// The sound effects, grouped by kind, each a recipe that renders one mono clip.
namespace sfx {

struct EffectRecipe {
    std::string name;  // the clip's asset name, also its file name without extension
    Mono (*render)();
    bool loops = false;  // played looping: rendered seamless and left without edge fades
};

std::vector<EffectRecipe> InterfaceEffects();  // clicks, pops, whooshes, chimes, jingles
std::vector<EffectRecipe> ObjectEffects();     // engine, door, coins, boing, balls, siren, machine
std::vector<EffectRecipe> VoiceEffects();      // children's yum, mmm, yay, gulp and cheering
std::vector<EffectRecipe> AnimalEffects();     // farm and zoo animal calls

std::vector<EffectRecipe> AllEffects();

}  // namespace sfx
