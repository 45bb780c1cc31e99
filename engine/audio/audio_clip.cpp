/*
 * Turns sound files, or float samples made by code, into clips. A file is opened through a decoder
 * and then either read completely into 16-bit samples or only measured, leaving its path for later
 * streaming. Both ways refuse a file without frames, and the decoder is closed when the load
 * function returns.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_decoder.h"

namespace engine {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::int16_t ToShort(float f) {
    // Clamped before scaling, so samples beyond full level stay in the 16-bit range: 1.5 gives
    // 32767, and 0.5 gives 16383.5, rounded to 16384.
    const float scaled = std::clamp(f, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(scaled));
}

std::shared_ptr<AudioClip> Decode(AudioDecoder& decoder, const std::string& path, std::string* error) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->sampleRate = decoder.SampleRate();
    clip->channels = decoder.Channels();
    clip->samples.resize(decoder.FrameCount() * static_cast<size_t>(clip->channels));
    const size_t got = decoder.Read(clip->samples.data(), decoder.FrameCount());
    // The buffer was sized for the announced length, but a read can end early. Of 1000 stereo
    // frames with 900 delivered, 1800 values remain; without the cut, the clip would end in
    // silence.
    clip->samples.resize(got * static_cast<size_t>(clip->channels));
    clip->samples.shrink_to_fit();
    // Tested after the read, so a file that announces frames but delivers none fails too.
    if (clip->samples.empty()) {
        SetError(error, "audio clip \"" + path + "\" holds no sound");
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> Streamed(const AudioDecoder& decoder, const std::string& path,
                                    std::string* error) {
    if (decoder.FrameCount() == 0) {
        SetError(error, "audio clip \"" + path + "\" holds no sound");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->sampleRate = decoder.SampleRate();
    clip->channels = decoder.Channels();
    clip->streamPath = path;
    clip->streamFrames = decoder.FrameCount();
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& interleaved) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.resize(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), clip->samples.begin(), ToShort);
    return clip;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, std::string* error) {
    std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(path, error);
    return decoder ? Decode(*decoder, path, error) : nullptr;
}

std::shared_ptr<AudioClip> OpenStreamedClip(const std::string& path, std::string* error) {
    std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(path, error);
    return decoder ? Streamed(*decoder, path, error) : nullptr;
}

std::shared_ptr<AudioClip> LoadOrStreamAudioClip(const std::string& path, std::string* error) {
    std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(path, error);
    if (!decoder) return nullptr;
    // A sample rate of 0 counts as 0 seconds and leads to decoding. At 48000 frames per second,
    // 384000 frames are exactly 8 seconds and are still decoded; one frame more is streamed.
    const double seconds =
        decoder->SampleRate() > 0 ? static_cast<double>(decoder->FrameCount()) / decoder->SampleRate() : 0.0;
    return seconds > kStreamClipsLongerThanSeconds ? Streamed(*decoder, path, error)
                                                   : Decode(*decoder, path, error);
}

}  // namespace engine
