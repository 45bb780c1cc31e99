#include "backends/sdl/audio_feeder.h"

#include <string>

#include "engine/core/log.h"

namespace sdlapp {

AudioFeeder::AudioFeeder() {
    buffer_.assign(static_cast<size_t>(kQueueFrames) * engine::Mixer::kChannels, 0.0f);
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no audio (") + SDL_GetError() + "); sounds are timed but silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = engine::Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = engine::Mixer::kChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
    if (device_ == 0) {
        engine::Log::Warning(std::string("cannot open an audio device (") + SDL_GetError() +
                             "); sounds are timed but silent");
        return;
    }
    engine::Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", 48000 Hz stereo float");
    SDL_PauseAudioDevice(device_, 0);
}

AudioFeeder::~AudioFeeder() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void AudioFeeder::Feed(engine::Mixer& mixer, double deltaSeconds) {
    if (device_ == 0) {
        double frames = deltaSeconds * engine::Mixer::kSampleRate + advanceCarry_;
        size_t whole = frames > 0.0 ? static_cast<size_t>(frames) : 0;
        advanceCarry_ = frames - static_cast<double>(whole);
        if (whole > 0) mixer.Advance(whole);
        return;
    }
    constexpr Uint32 kFrameBytes = sizeof(float) * engine::Mixer::kChannels;
    Uint32 queued = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
    if (queued >= static_cast<Uint32>(kQueueFrames)) return;
    size_t frames = static_cast<size_t>(kQueueFrames) - queued;
    mixer.Render(buffer_.data(), frames);
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * kFrameBytes)) != 0)
        engine::Log::Warning(std::string("audio queue: ") + SDL_GetError());
}

}  // namespace sdlapp
