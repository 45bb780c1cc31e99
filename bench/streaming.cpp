// Cost of streaming the songs: decoding them in blocks ahead of the mixer, as the streamer's worker
// does while a song plays. One iteration is one second of two songs cross-fading (both audible),
// mixed and kept fed; decode_x_realtime is how many times faster than they play the songs decode.
// Also the memory a streamed song holds (ring and decoder) against the song decoded whole, and the
// loop seam of each song as the mixer plays it across the loop point.
//   build/bin/bench_streaming
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

using engine::Mixer;

const std::string kSongs[] = {"bgSong1", "bgSong2", "bgSong3", "bgSong4", "bgSong5", "bgSong6"};

std::string SongPath(const std::string& name) {
    return std::string(PLAYMAP_ASSET_DIR) + "/audio/" + name + ".ogg";
}

void BM_StreamTwoSongsOneSecond(benchmark::State& state) {
    Mixer mixer;
    for (int i = 0; i < 2; ++i) {
        auto clip = engine::OpenStreamedClip(SongPath(kSongs[i]), nullptr);
        if (!clip) {
            state.SkipWithError("the songs are not built (run the build first)");
            return;
        }
        engine::MixerVoice* v = mixer.CreateVoice();
        v->SetClip(clip);
        v->SetLoop(true);
        v->SetVolume(0.5f);
        v->Play();
    }
    std::vector<float> out(256 * 2);
    double decodeSeconds = 0.0;
    for (auto _ : state) {
        for (size_t done = 0; done < Mixer::kSampleRate; done += 256) {
            mixer.Render(out.data(), 256);  // fills the buffers itself (no worker here)
            benchmark::DoNotOptimize(out.data());
        }
    }
    // The decoding alone, timed apart: a fresh pair of streams read for ten seconds.
    {
        Mixer fresh;
        std::vector<engine::StreamBuffer*> buffers;
        for (int i = 0; i < 2; ++i)
            buffers.push_back(
                fresh.Streamer().Acquire(engine::OpenStreamedClip(SongPath(kSongs[i]), nullptr)));
        auto t0 = std::chrono::steady_clock::now();
        std::uint64_t consumed = 0;
        while (consumed < 10ull * 44100) {
            fresh.Streamer().Pump();
            consumed = buffers[0]->Written();
            for (engine::StreamBuffer* b : buffers) b->Consume(b->Written());
        }
        decodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["decode_x_realtime"] = 20.0 / decodeSeconds;  // two songs of ten seconds each
    state.counters["underruns"] = static_cast<double>(mixer.Underruns());
    state.counters["stream_KiB_per_song"] =
        static_cast<double>(mixer.Streamer().MemoryBytes()) / 2.0 / 1024.0;
    auto whole = engine::LoadAudioClip(SongPath(kSongs[0]), nullptr);
    state.counters["whole_song_KiB_16bit"] = whole ? static_cast<double>(whole->SampleBytes()) / 1024.0 : 0.0;
}
BENCHMARK(BM_StreamTwoSongsOneSecond)->Unit(benchmark::kMillisecond);

// Each song played through its loop point by the streamed path: the largest step between two
// output samples at the seam, against the largest step in the 64 output frames on each side.
void BM_LoopSeams(benchmark::State& state) {
    double worstRatio = 0.0;
    for (auto _ : state) {
        worstRatio = 0.0;
        for (const std::string& name : kSongs) {
            auto clip = engine::OpenStreamedClip(SongPath(name), nullptr);
            if (!clip) continue;
            Mixer mixer;
            engine::MixerVoice* v = mixer.CreateVoice();
            v->SetClip(clip);
            v->SetLoop(true);
            v->Play();
            // Up to 2000 output frames before the seam, then 4000 frames across it.
            const double toSeam = clip->LengthSeconds() * Mixer::kSampleRate;
            const size_t before = static_cast<size_t>(toSeam) - 2000;
            std::vector<float> skip(4096 * 2);
            for (size_t done = 0; done < before;) {
                const size_t n = std::min<size_t>(4096, before - done);
                mixer.Render(skip.data(), n);
                done += n;
            }
            std::vector<float> out(4000 * 2);
            mixer.Render(out.data(), 4000);
            const size_t seam = static_cast<size_t>(toSeam) - before;  // output frame of the wrap
            double atSeam = 0.0, beside = 0.0;
            for (size_t i = seam - 64; i < seam + 64; ++i)
                for (int c = 0; c < 2; ++c) {
                    const double step = std::fabs(out[(i + 1) * 2 + c] - out[i * 2 + c]);
                    if (i + 2 >= seam && i <= seam + 1)
                        atSeam = std::max(atSeam, step);
                    else
                        beside = std::max(beside, step);
                }
            worstRatio = std::max(worstRatio, beside > 0.0 ? atSeam / beside : 0.0);
        }
    }
    state.counters["seam_step_over_neighbours"] =
        worstRatio;  // at most 1: the seam is like the music around it
}
BENCHMARK(BM_LoopSeams)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
