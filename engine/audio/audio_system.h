#pragma once

#include <string>

#include "engine/audio/audio_library.h"
#include "engine/audio/mixer.h"

namespace engine {

// The run's mixer and loaded clips. The backend pulls samples from the mixer once per frame
// (the game window queues them to the device; the headless driver advances it with its clock).
struct AudioSystem {
    static AudioSystem& Get();
    Mixer mixer;
    AudioLibrary clips;
    bool clipsLoaded = false;
    // Loads every clip of the folder once; errors are logged with the file names.
    void LoadClips(const std::string& folder);
};

}  // namespace engine
