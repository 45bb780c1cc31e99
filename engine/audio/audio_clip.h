#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved float samples in -1..1 at the clip's own sample rate.
// Clips are shared read-only between the library and every voice that plays them.
struct AudioClip {
    std::string name;            // asset name: the file name without its extension
    int sampleRate = 48000;      // frames per second
    int channels = 1;            // 1 (mono) or 2 (stereo)
    std::vector<float> samples;  // frameCount * channels values, interleaved L R L R ...

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
};

// Decodes a WAV or OGG Vorbis file (any format libsndfile reads) into a clip named after the
// file. Of a file with more than two channels only the first two are kept. On failure returns nullptr
// and, when `error` is given, stores a message that names the file.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, std::string* error);

}  // namespace engine
