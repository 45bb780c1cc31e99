// Cost of the audio model: mixing one second of 48 kHz stereo with 56 voices (on the calling thread
// and in the realtime mixer that a game window runs in its device callback), advancing the same
// voices without mixing (headless runs), loading a folder shaped like the game's clips, and loading
// the game's own clips (memory held, and how long the main thread is held up).
//   build/bin/bench_mixer [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/mixer.h"
#include "engine/audio/realtime_mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

constexpr int kVoices = 56;
constexpr size_t kBlockFrames = 512;

std::shared_ptr<AudioClip> ToneClip(int rate, int channels, double seconds, double hz) {
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const float v = 0.3f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = v;
    }
    return AudioClip::FromFloat("tone", rate, channels, samples);
}

// 56 looping voices over mono and stereo clips of the usual rates, with varied pitch.
void SetUpVoices(Mixer& mixer) {
    const int rates[] = {44100, 48000, 22050};
    for (int i = 0; i < kVoices; ++i) {
        engine::MixerVoice* voice = mixer.CreateVoice();
        voice->SetClip(ToneClip(rates[i % 3], 1 + i % 2, 1.0 + 0.1 * i, 200.0 + 10.0 * i));
        voice->SetPitch(0.8f + 0.01f * static_cast<float>(i));
        voice->SetVolume(0.5f);
        voice->SetLoop(true);
        voice->Play();
    }
}

// One iteration is one second of audio, so the time per iteration is the cost per second.
void BM_Render56VoicesOneSecond(benchmark::State& state) {
    Mixer mixer;
    SetUpVoices(mixer);
    std::vector<float> out(kBlockFrames * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < Mixer::kSampleRate; done += kBlockFrames) {
            mixer.Render(out.data(), kBlockFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * Mixer::kSampleRate * kVoices);
}
BENCHMARK(BM_Render56VoicesOneSecond)->Unit(benchmark::kMillisecond);

// The same second as the game window mixes it: 256-frame blocks in the realtime mixer, the voices
// published once per 60 Hz frame.
void BM_Realtime56VoicesOneSecond(benchmark::State& state) {
    Mixer mixer;
    SetUpVoices(mixer);
    engine::RealtimeMixer realtime;
    std::vector<float> out(256 * 2);
    for (auto _ : state) {
        size_t sinceFrame = 800;
        for (size_t done = 0; done < Mixer::kSampleRate; done += 256, sinceFrame += 256) {
            if (sinceFrame >= 800) {
                realtime.Publish(mixer);
                sinceFrame -= 800;
            }
            realtime.Render(out.data(), 256);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_Realtime56VoicesOneSecond)->Unit(benchmark::kMillisecond);

// Advanced at 60 frames a second (800 audio frames each), as the headless game does.
void BM_Advance56VoicesOneSecond(benchmark::State& state) {
    Mixer mixer;
    SetUpVoices(mixer);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Advance(800);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Advance56VoicesOneSecond)->Unit(benchmark::kMicrosecond);

void WriteFile(const std::filesystem::path& path, int format, int rate, int channels, double seconds,
               std::mt19937& random) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return;
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<float> block(4096 * channels);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min<size_t>(4096, frames - done);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(done + i) / rate;
            const float v =
                0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 330.0 * t) +
                                          std::sin(2.0 * std::numbers::pi * 523.0 * t * (1 + 0.01 * t)));
            for (int c = 0; c < channels; ++c) block[i * channels + c] = v + noise(random);
        }
        sf_writef_float(file, block.data(), static_cast<sf_count_t>(n));
        done += n;
    }
    sf_close(file);
}

// A folder like the game's: 44 short effects (WAV and OGG, 0.3-2.5 s) and six 30-60 s OGG songs.
const std::filesystem::path& ClipFolder() {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("playmap_bench_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::mt19937 random(7);
        for (int i = 0; i < 44; ++i) {
            const bool wav = i % 2 == 0;
            WriteFile(dir / ("effect " + std::to_string(i) + (wav ? ".wav" : ".ogg")),
                      wav ? SF_FORMAT_WAV | SF_FORMAT_PCM_16 : SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100,
                      1 + i % 2, 0.3 + 0.05 * i, random);
        }
        for (int i = 1; i <= 6; ++i) {
            WriteFile(dir / ("bgSong" + std::to_string(i) + ".ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100,
                      2, 30.0 + 6.0 * i, random);
        }
        return dir;
    }();
    return folder;
}

void BM_LoadClipFolder(benchmark::State& state) {
    const auto& folder = ClipFolder();
    size_t bytes = 0;
    for (auto _ : state) {
        engine::AudioLibrary library;
        benchmark::DoNotOptimize(library.LoadFolder(folder.string()));
        bytes = library.SampleBytes();
    }
    state.counters["decoded_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadClipFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game's clips as the game loads them. held_MiB: decoded sound held (effects, 16-bit);
// all_float_MiB: what holding every clip decoded to float takes (the loader before songs were
// streamed). In the window the load runs in the background: start_ms is what the main thread
// spends starting it, install_worst_ms its worst frame making clips ready.
void BM_LoadGameAudioFolder(benchmark::State& state) {
    const std::string folder = std::string(PLAYMAP_ASSET_DIR) + "/audio";
    size_t held = 0, streamed = 0;
    double startMs = 0.0, installWorstMs = 0.0;
    for (auto _ : state) {
        engine::AudioLibrary library;
        benchmark::DoNotOptimize(library.LoadFolder(folder));
        held = library.SampleBytes();
        streamed = 0;
        for (const std::string& name : library.Names()) streamed += library.Find(name)->Streamed();
        state.PauseTiming();
        engine::AudioLibrary background;
        auto t0 = std::chrono::steady_clock::now();
        background.StartLoadingFolder(folder);
        startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        installWorstMs = 0.0;
        for (bool done = false; !done;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));  // a frame
            auto t1 = std::chrono::steady_clock::now();
            done = background.InstallLoaded();
            installWorstMs = std::max(
                installWorstMs,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
        }
        state.ResumeTiming();
    }
    double allFloat = 0.0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        auto decoder = engine::OpenAudioDecoder(entry.path().string(), nullptr);
        if (decoder)
            allFloat += static_cast<double>(decoder->FrameCount()) * decoder->Channels() * sizeof(float);
    }
    state.counters["held_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["streamed_clips"] = static_cast<double>(streamed);
    state.counters["all_float_MiB"] = allFloat / (1024.0 * 1024.0);
    state.counters["start_ms"] = startMs;
    state.counters["install_worst_ms"] = installWorstMs;
}
BENCHMARK(BM_LoadGameAudioFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("playmap_bench_audio_" + std::to_string(::getpid())));
    return 0;
}
