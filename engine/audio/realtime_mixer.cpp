/*
 * Carries voice settings from the main thread to the device's thread and mixes there with separate
 * play positions. Publish fills the snapshot at back_ and swaps it with middle_; Render swaps
 * front_ with middle_ when that is fresh, so each side owns one snapshot at any time. A voice's
 * slot links its control, its playing state and its start record, and a changed serial tells
 * Render to start over.
 */
#include "engine/audio/realtime_mixer.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

RealtimeMixer::RealtimeMixer()
    : snapshots_(std::make_unique<Snapshot[]>(3)),
      playing_(kMaxVoices),
      starts_(std::make_unique<StartRecord[]>(kMaxVoices)) {}

void RealtimeMixer::Publish(const Mixer& mixer) {
    Snapshot& s = snapshots_[back_];
    std::size_t count = 0;
    std::array<bool, kMaxVoices> seen{};
    // This snapshot may hold an older frame's voices, whose clips must not sound again.
    for (Control& c : s.voices) c.clip = nullptr;
    for (const auto& voice : mixer.Voices()) {
        const MixerVoice& v = *voice;
        if (v.slot_ >= kMaxVoices) continue;  // beyond the device's voices: timed but silent
        count = std::max<std::size_t>(count, v.slot_ + 1);
        seen[v.slot_] = true;
        Control& c = s.voices[v.slot_];
        if (s.keep[v.slot_] != v.clip_) s.keep[v.slot_] = v.clip_;  // a clip let go here goes on this thread
        if (!v.Mixable()) continue;
        c.clip = v.clip_.get();
        c.settings = v.settings_;
        c.serial = v.serial_;
        c.startPosition = v.startPosition_;
        c.wanted = v.wanted_;
    }
    // Slots without a voice let their clips go here, while the device's thread cannot be reading
    // this snapshot.
    for (std::size_t i = 0; i < kMaxVoices; ++i)
        if (!seen[i] && s.keep[i]) s.keep[i].reset();
    s.count = count;
    s.master = mixer.MasterVolume();
    // On the first call snapshot 0 is filled, middle_ becomes 0 | 4 = 4 and back_ becomes 2. If
    // Render takes nothing before the second call, middle_ becomes 6 and back_ 0, so the unread
    // copy is the next to be overwritten.
    back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & 3;
}

void RealtimeMixer::Render(float* out, std::size_t frames, std::uint64_t now) {
    // Without the check for kFresh, a swap could bring back an older snapshot.
    if (middle_.load(std::memory_order_relaxed) & kFresh)
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
    const Snapshot& s = snapshots_[front_];
    std::fill(out, out + frames * 2, 0.0f);
    const std::uint64_t streamFrame = framesRendered_.load(std::memory_order_relaxed);
    int underruns = 0;
    for (std::size_t slot = 0; slot < s.count; ++slot) {
        const Control& c = s.voices[slot];
        Playing& p = playing_[slot];
        if (!c.clip || !c.wanted) {
            p.playback.playing = false;
            // A slot without a clip forgets its serial. Serials of real starts begin at 1, so a
            // wanted voice whose clip becomes ready later still starts.
            p.serial = c.clip ? c.serial : 0;
            continue;
        }
        if (c.serial != p.serial) {
            // A new start (Play, or a seek): from its position at its own volume, no ramp.
            p.serial = c.serial;
            p.playback = VoicePlayback{};
            p.playback.position = c.startPosition;
            p.playback.appliedVolume = c.settings.volume;
            p.playback.playing = true;
            StartRecord& r = starts_[slot];
            r.streamFrame.store(streamFrame, std::memory_order_relaxed);
            r.when.store(now, std::memory_order_relaxed);
            // Stored last with release, so that a reader who sees this serial also sees the two
            // values written before it.
            r.serial.store(c.serial, std::memory_order_release);
        }
        if (!p.playback.playing) continue;  // a one-shot that has run out
        underruns += MixVoice(c.settings, p.playback, out, frames);
    }
    // Slots past the published count have no voice any more.
    for (std::size_t slot = s.count; slot < kMaxVoices && playing_[slot].playback.playing; ++slot)
        playing_[slot].playback.playing = false;
    Mixer::Limit(out, frames, s.master);
    if (underruns > 0) underruns_.fetch_add(static_cast<std::uint64_t>(underruns), std::memory_order_relaxed);
    framesRendered_.store(streamFrame + frames, std::memory_order_relaxed);
}

bool RealtimeMixer::StartOf(std::uint32_t voiceSlot, std::uint64_t serial, std::uint64_t& streamFrame,
                            std::uint64_t& when) const {
    if (voiceSlot >= kMaxVoices) return false;
    const StartRecord& r = starts_[voiceSlot];
    if (r.serial.load(std::memory_order_acquire) != serial) return false;
    // Both outputs are written before the last check, so the caller must ignore them when the
    // result is false.
    streamFrame = r.streamFrame.load(std::memory_order_relaxed);
    when = r.when.load(std::memory_order_relaxed);
    // A newer start may have overwritten the record meanwhile; then this one is unknown.
    return r.serial.load(std::memory_order_acquire) == serial;
}

std::uint32_t RealtimeMixer::SlotOf(const MixerVoice& v) {
    return v.slot_;
}

std::uint64_t RealtimeMixer::SerialOf(const MixerVoice& v) {
    return v.serial_;
}

}  // namespace engine
