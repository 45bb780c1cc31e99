/*
 * Connects the game's audio system to an SDL device and measures how quickly touches are heard. On
 * the game side, NoteTouch records a touch and Feed, called each frame, installs loaded clips,
 * advances the mixer and publishes its state; on SDL's audio thread, Callback renders the
 * published state. NoteTouch has to come before the Feed of the same frame for a sound to be timed
 * from that touch. Without a device the mixer still advances, so sounds keep their timing but are
 * silent.
 */
#include "backends/sdl/audio_feeder.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace sdlapp {

namespace {
constexpr int kProbeFrames = 30;  // a sound that has not sounded half a second after its touch is not timed
// When this many sounds are waiting to be timed, further ones play as usual but are not measured.
constexpr std::size_t kMaxProbes = 16;

std::string Ms(double ms) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", ms);
    return text;
}
}  // namespace

AudioFeeder::AudioFeeder(engine::AudioSystem& audio)
    : audio_(audio), frequency_(SDL_GetPerformanceFrequency()) {
    probes_.reserve(kMaxProbes);
    // Holds the last serial seen in each voice slot, by which Feed recognises a newly started
    // sound.
    lastSerials_.assign(engine::RealtimeMixer::kMaxVoices, 0);
    // The reserved space is also the limit: CheckTouchProbes stops storing values when it is full,
    // so the list never grows during play.
    stats_.touchToSoundMs.reserve(4096);
    // Nothing waits for decoding in a window: clips arrive over the first frames.
    audio_.loadInBackground = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no audio (") + SDL_GetError() + "); sounds are timed but silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = engine::Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = engine::Mixer::kChannels;
    want.samples = kDeviceFrames;
    want.callback = &AudioFeeder::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
    if (device_ == 0) {
        engine::Log::Warning(std::string("cannot open an audio device (") + SDL_GetError() +
                             "); sounds are timed but silent");
        return;
    }
    deviceFrames_ = have.samples > 0 ? have.samples : kDeviceFrames;
    audio_.mixer.Streamer().StartWorker();
    engine::Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", 48000 Hz stereo float, " +
                      std::to_string(deviceFrames_) + "-frame blocks mixed in the device's callback");
    // SDL opens a device paused. Starting it last means that the first callback finds the block
    // size set and the stream worker started.
    SDL_PauseAudioDevice(device_, 0);
}

AudioFeeder::~AudioFeeder() {
    // The device is closed before the worker stops, so no callback is rendering while the streams
    // shut down. StopWorker is also reached when no device was opened and the worker was never
    // started.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // no callback runs after this
    audio_.mixer.Streamer().StopWorker();
}

// Runs on SDL's audio thread, where a delay is heard as a gap, so it does no logging and counts
// with atomics that the game thread reads. lastCallback_ is used only here.
void SDLCALL AudioFeeder::Callback(void* self, Uint8* stream, int len) {
    auto* f = static_cast<AudioFeeder*>(self);
    const Uint64 now = SDL_GetPerformanceCounter();
    // `len` is in bytes. With two float channels a frame takes 8 bytes, so 4096 bytes are 512
    // frames.
    const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(float) * engine::Mixer::kChannels);
    if (f->lastCallback_ != 0) {
        const double gap = static_cast<double>(now - f->lastCallback_) / static_cast<double>(f->frequency_);
        const double block = static_cast<double>(frames) / engine::Mixer::kSampleRate;
        // A callback is late when more than two blocks of time have passed since the one before:
        // with 480 frames at 48000 Hz a block is 10 ms, so a gap above 20 ms counts.
        if (gap > 2.0 * block) f->lateCallbacks_.fetch_add(1, std::memory_order_relaxed);
    }
    f->lastCallback_ = now;
    f->realtime_.Render(reinterpret_cast<float*>(stream), frames, now);
    f->callbacks_.fetch_add(1, std::memory_order_relaxed);
}

void AudioFeeder::NoteTouch(Uint64 when) {
    // The first touch of a frame is kept and later ones are ignored; 0 stands for no touch.
    if (frameTouch_ == 0) frameTouch_ = when;
}

void AudioFeeder::Feed(double deltaSeconds) {
    std::vector<std::string> errors;
    std::size_t installed = 0;
    audio_.clips.InstallLoaded(&errors, &installed);
    // Streams are prepared only when a clip has just arrived, after it has been installed.
    if (installed > 0) audio_.mixer.PrepareStreams();
    for (const std::string& e : audio_.mixer.Streamer().TakeErrors()) errors.push_back(e);
    for (const std::string& e : errors) engine::Log::Error(e);

    // The part of a sample frame left over is carried on, so that rounding does not slow the mixer
    // down. With steps of 10.01 ms, or 480.48 frames, the first two advance 480 and the third
    // advances 481.
    double frames = deltaSeconds * engine::Mixer::kSampleRate + advanceCarry_;
    std::size_t whole = frames > 0.0 ? static_cast<std::size_t>(frames) : 0;
    advanceCarry_ = frames - static_cast<double>(whole);
    if (whole > 0) audio_.mixer.Advance(whole);
    if (device_ == 0) return;

    // The callback renders from what is published here, so the mixer has to be advanced first.
    realtime_.Publish(audio_.mixer);
    // The sounds started in this frame: timed from the frame's touch to their first sample.
    for (const auto& voice : audio_.mixer.Voices()) {
        const std::uint32_t slot = engine::RealtimeMixer::SlotOf(*voice);
        if (slot >= lastSerials_.size()) continue;
        const std::uint64_t serial = engine::RealtimeMixer::SerialOf(*voice);
        // The same serial in a slot means a sound already seen in an earlier frame; a sound that
        // reuses the slot brings a new one.
        if (serial == lastSerials_[slot]) continue;
        // Stored even when the sound is not timed. Otherwise one started without a touch would
        // look new in the next frame and be matched to an unrelated touch.
        lastSerials_[slot] = serial;
        if (frameTouch_ != 0 && probes_.size() < kMaxProbes)
            probes_.push_back({slot, serial, frameTouch_, kProbeFrames});
    }
    frameTouch_ = 0;
    CheckTouchProbes();

    const std::uint64_t underruns = realtime_.Underruns();
    // The count is a running total, so it is logged only when it has changed since the last
    // report.
    if (underruns != reportedUnderruns_) {
        reportedUnderruns_ = underruns;
        if (engine::Log::DebugEnabled())
            engine::Log::Info("audio: underrun (" + std::to_string(underruns) + " so far)");
    }
}

void AudioFeeder::CheckTouchProbes() {
    // The index moves on only when a probe is kept. A removed one is replaced by the last in the
    // list, which then has to be checked at the same index.
    for (std::size_t i = 0; i < probes_.size();) {
        Probe& p = probes_[i];
        std::uint64_t streamFrame = 0, when = 0;
        if (realtime_.StartOf(p.slot, p.serial, streamFrame, when)) {
            // The counters are unsigned, so a start before the touch would wrap to a huge number;
            // the signed cast turns it into a small negative time.
            const double ms = static_cast<double>(static_cast<std::int64_t>(when - p.touch)) * 1000.0 /
                              static_cast<double>(frequency_);
            if (stats_.touchToSoundMs.size() < stats_.touchToSoundMs.capacity())
                stats_.touchToSoundMs.push_back(ms);
            if (engine::Log::DebugEnabled())
                engine::Log::Info("audio: touch to sound " + Ms(ms) + " ms (first sample at stream frame " +
                                  std::to_string(streamFrame) + ")");
        } else if (--p.framesLeft > 0) {
            ++i;
            continue;
        }
        // Reached by a probe that was measured and by one whose frames ran out; the second leaves
        // no value in the statistics.
        probes_[i] = probes_.back();
        probes_.pop_back();
    }
}

// Copies the counters into the stored struct and returns a reference to it, so the counter values
// in a result held by the caller change with the next call.
const AudioFeeder::Stats& AudioFeeder::GetStats() {
    stats_.underruns = realtime_.Underruns();
    stats_.lateCallbacks = lateCallbacks_.load(std::memory_order_relaxed);
    stats_.callbacks = callbacks_.load(std::memory_order_relaxed);
    return stats_;
}

void AudioFeeder::LogSummary() {
    if (device_ == 0) return;
    const Stats& s = GetStats();
    // Sorts a copy, which leaves the stored times in the order they were measured. The median is
    // the upper of the two middle values for an even count: of 4 times it is the third. Of 100
    // times the 95th percentile is the one at index 95.
    std::vector<double> sorted = s.touchToSoundMs;
    std::sort(sorted.begin(), sorted.end());
    std::string latency = "no touch started a sound";
    if (!sorted.empty())
        latency = std::to_string(sorted.size()) + " touches that started a sound: median " +
                  Ms(sorted[sorted.size() / 2]) + " ms, 95th percentile " +
                  Ms(sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)]) + " ms, worst " +
                  Ms(sorted.back()) + " ms from the touch to the sound leaving the mixer";
    const double mib = 1024.0 * 1024.0;
    char memory[96];
    std::snprintf(memory, sizeof(memory), "; sound memory: %.2f MiB of held clips, %.2f MiB of song streams",
                  static_cast<double>(audio_.clips.SampleBytes()) / mib,
                  static_cast<double>(audio_.mixer.Streamer().MemoryBytes()) / mib);
    engine::Log::Info("audio summary: " + latency + "; " + std::to_string(s.underruns) + " underruns, " +
                      std::to_string(s.lateCallbacks) + " late device callbacks of " +
                      std::to_string(s.callbacks) + "; device blocks of " + std::to_string(deviceFrames_) +
                      " frames" + memory);
}

}  // namespace sdlapp
