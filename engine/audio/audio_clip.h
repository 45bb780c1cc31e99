#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: either held decoded as 16-bit samples (effects), or streamed, read from its file in
// small blocks while it plays (songs: only the file's name and length are held). Clips are shared
// read-only between the library and every voice that plays them.
struct AudioClip {
    std::string name;                   // asset name: the file name without its extension
    int sampleRate = 48000;             // frames per second
    int channels = 1;                   // 1 (mono) or 2 (stereo)
    std::vector<std::int16_t> samples;  // held clips: frameCount * channels values, L R L R ...
    std::string streamPath;             // streamed clips: the file read while playing
    std::size_t streamFrames = 0;       // streamed clips: their length in frames
    bool ready = true;                  // false while a clip loaded in the background is on its way

    bool Streamed() const { return !streamPath.empty(); }
    size_t FrameCount() const {
        if (Streamed()) return streamFrames;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
    // Bytes of decoded sound held (none for a streamed clip).
    size_t SampleBytes() const { return samples.size() * sizeof(std::int16_t); }

    // A held clip from float samples in -1..1 (made by code: tests, tools, generated sounds).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& interleaved);
};

// Clips longer than this are streamed when loaded from a folder; shorter ones are held decoded.
constexpr double kStreamClipsLongerThanSeconds = 8.0;

// Decodes a WAV or Ogg Vorbis file into a held clip named after the file. Of a file with more than
// two channels only the first two are kept. On failure returns nullptr and, when `error` is given,
// stores a message that names the file.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, std::string* error);

// Reads only a file's length and format, for a clip streamed while it plays.
std::shared_ptr<AudioClip> OpenStreamedClip(const std::string& path, std::string* error);

// LoadAudioClip or OpenStreamedClip by the clip's length (see kStreamClipsLongerThanSeconds).
std::shared_ptr<AudioClip> LoadOrStreamAudioClip(const std::string& path, std::string* error);

}  // namespace engine
