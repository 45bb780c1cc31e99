#pragma once

#include <string>

#include "engine/audio/audio_library.h"
#include "engine/audio/mixer.h"

namespace engine {

// The run's mixer and loaded clips. The headless driver advances the mixer with its clock; the
// game window plays it through a RealtimeMixer in the audio device's callback and advances it by
// each frame's time, so the game sees which sounds play.
struct AudioSystem {
    static AudioSystem& Get();
    // Declared first: the clips outlive the mixer's voices, which read them.
    AudioLibrary clips;
    Mixer mixer;
    bool clipsLoaded = false;
    // Set by a backend whose frames must not wait for decoding (the game window): LoadClips then
    // loads in the background and the backend calls clips.InstallLoaded() every frame.
    bool loadInBackground = false;
    // Loads every clip of the folder once; errors are logged with the file names.
    void LoadClips(const std::string& folder);
};

}  // namespace engine
