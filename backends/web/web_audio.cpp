/*
 * Keeps the browser's audio queue topped up from the mixer, with Feed called for each frame. Feed
 * first installs clips that have finished loading, then asks how many frames are still queued. A
 * negative answer moves the mixer on by the elapsed time; otherwise only the shortfall up to
 * kLeadFrames is rendered and pushed.
 */
#include "backends/web/web_audio.h"

#include "backends/web/web_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace webapp {

WebAudio::WebAudio() {
    // The clips load a slice per frame (Feed installs them), so the start never waits for them.
    engine::AudioSystem::Get().loadInBackground = true;
    // Sized once for the largest top-up: an empty queue asks for kLeadFrames, a fuller one for
    // less.
    buffer_.assign(static_cast<std::size_t>(kLeadFrames) * engine::Mixer::kChannels, 0.0f);
    available_ = playmap_audio_open(engine::Mixer::kSampleRate) != 0;
    if (!available_) engine::Log::Warning("no Web Audio in this browser; sounds are timed but silent");
}

void WebAudio::Feed(engine::Mixer& mixer, double deltaSeconds) {
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    if (audio.clips.Loading()) {
        std::vector<std::string> errors;
        std::size_t installed = 0;
        audio.clips.InstallLoaded(&errors, &installed);
        for (const std::string& e : errors) engine::Log::Error(e);
        if (installed > 0) mixer.PrepareStreams();
    }
    int queued = available_ ? playmap_audio_queued_frames() : -1;
    if (queued < 0) {  // not running (yet): keep the mixer on time
        // The fraction of a frame is carried over: 800.4 advances 800 and leaves 0.4 for the next
        // call, so the rounding does not add up to drift.
        double frames = deltaSeconds * engine::Mixer::kSampleRate + advanceCarry_;
        std::size_t whole = frames > 0.0 ? static_cast<std::size_t>(frames) : 0;
        advanceCarry_ = frames - static_cast<double>(whole);
        if (whole > 0) mixer.Advance(whole);
        return;
    }
    advanceCarry_ = 0.0;
    if (queued >= kLeadFrames) return;
    std::size_t frames = static_cast<std::size_t>(kLeadFrames - queued);
    mixer.Render(buffer_.data(), frames);
    playmap_audio_push(buffer_.data(), static_cast<int>(frames));
}

void WebAudio::SetPaused(bool paused) {
    if (available_) playmap_audio_pause(paused ? 1 : 0);
}

}  // namespace webapp
