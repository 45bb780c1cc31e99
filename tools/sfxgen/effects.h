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
    // Level (dBFS): a one-shot whose loudest 400 ms are quieter than `floorDb` is raised to it (by
    // up to 8 dB, its peaks held at -3 dBFS), so that every touch's answer carries over the music;
    // a clip whose whole RMS is above `loudnessCapDb` is turned down to it, so that a sustained
    // sound (a siren, a hum) is not much louder than a short one.
    float floorDb = -12.0f;
    float loudnessCapDb = -14.0f;
};

std::vector<EffectRecipe> InterfaceEffects();  // clicks, pops, whooshes, chimes, jingles
std::vector<EffectRecipe> ObjectEffects();     // engine, door, coins, boing, balls, siren, machine
std::vector<EffectRecipe> VoiceEffects();      // children's yum, mmm, yay, gulp and cheering
std::vector<EffectRecipe> AnimalEffects();     // farm and zoo animal calls

std::vector<EffectRecipe> AllEffects();

}  // namespace sfx
