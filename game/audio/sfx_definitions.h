#pragma once

#include <array>
#include <string>

struct SoundDefinition {
    const char* name;      // the sound key
    const char* filename;  // the clip asset in the resource folder "audio"
    float volume;
};

struct SfxDefinitions {
    static const std::array<SoundDefinition, 59> soundDefs;
};
