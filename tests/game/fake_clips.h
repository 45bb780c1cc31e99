#pragma once

#include <initializer_list>
#include <memory>

#include "engine/audio/audio_system.h"

namespace testutil {

// Gives the audio system a short clip for every name, so sounds exist without asset files.
inline void FakeClips(std::initializer_list<const char*> names, double seconds = 1.0) {
    auto& audio = engine::AudioSystem::Get();
    audio.clipsLoaded = true;
    for (const char* n : names) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = n;
        clip->sampleRate = 48000;
        clip->channels = 1;
        clip->samples.assign(static_cast<size_t>(48000 * seconds), 3277);  // 0.1 of full scale
        audio.clips.Add(clip);
    }
}

}  // namespace testutil
