/*
 * Calls the four group functions in turn and joins their recipes into one list, in that order.
 */
#include "tools/sfxgen/effects.h"

namespace sfx {

std::vector<EffectRecipe> AllEffects() {
    std::vector<EffectRecipe> all;
    for (auto group : {InterfaceEffects, ObjectEffects, VoiceEffects, AnimalEffects}) {
        auto part = group();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace sfx
