#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <filesystem>

namespace engine {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, std::string* error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        SetError(error, "audio clip \"" + path + "\" could not be opened: " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        SetError(error, "audio clip \"" + path + "\" has no usable channels or sample rate");
        return nullptr;
    }

    const int inChannels = info.channels;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->sampleRate = info.samplerate;
    clip->channels = inChannels == 1 ? 1 : 2;
    if (info.frames > 0) clip->samples.reserve(static_cast<size_t>(info.frames) * clip->channels);

    // Read in blocks until the decoder stops: the frame count in the header is only a hint for
    // some formats (and for a truncated file).
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * inChannels);
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlockFrames);
        if (got <= 0) break;
        if (inChannels <= 2) {
            clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * inChannels);
        } else {
            // Front left and right carry the sound of a multi-channel file; the rest is dropped.
            for (sf_count_t f = 0; f < got; ++f) {
                clip->samples.push_back(block[f * inChannels]);
                clip->samples.push_back(block[f * inChannels + 1]);
            }
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        SetError(error, "audio clip \"" + path + "\" could not be decoded: " + sf_strerror(file.get()));
        return nullptr;
    }
    if (clip->samples.empty()) {
        SetError(error, "audio clip \"" + path + "\" holds no sound");
        return nullptr;
    }
    return clip;
}

}  // namespace engine
