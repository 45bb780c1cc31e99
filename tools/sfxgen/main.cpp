// sfxgen: renders every sound effect (WAV) and background song (Ogg Vorbis) of the game into one
// folder. Usage: sfxgen --out DIR [--manifest FILE] [--only NAME]
// With a manifest (one file name per line) the tool checks that it makes exactly those files.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/sfxgen/audio_file.h"
#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/loudness.h"
#include "tools/sfxgen/songs.h"

namespace {

constexpr float kPeakDb = -3.0f;
// Every touch's answer is heard clearly over the music: quiet one-shots are raised to their
// recipe's floor (by up to kMaxLiftDb), and the songs sit well below them.
constexpr float kMaxLiftDb = 8.0f;
constexpr float kSongLoudnessDb = -19.0f;
constexpr double kSongQuality = 0.45;
// Effects are Ogg Vorbis too: a fifth of the bytes of 16-bit WAV. From this quality on the
// encoding's noise at a one-shot's edges stays below -50 dBFS, so the first and last samples do not click.
constexpr double kEffectQuality = 0.8;

struct Job {
    std::string file;
    const sfx::EffectRecipe* effect = nullptr;
    const sfx::SongRecipe* song = nullptr;
};

// Compares the jump from the last sample to the first with the steps the sound takes just before
// and just after the wrap: in a seamless loop the wrap is one more step like those.
bool SeamIsSmooth(const sfx::Mono& x, float& seam, float& local) {
    const std::size_t span = std::min<std::size_t>(64, x.size() / 2);
    local = 0.0f;
    for (std::size_t i = 1; i < span; ++i) {
        local = std::max(local, std::fabs(x[i] - x[i - 1]));
        local = std::max(local, std::fabs(x[x.size() - i] - x[x.size() - i - 1]));
    }
    seam = std::fabs(x.front() - x.back());
    return seam <= 2.0f * local + 1e-4f;
}

// A loop as it will be heard: decoded again from the file, each channel must still wrap smoothly
// (the encoding must not have put a step at the seam).
std::string CheckDecodedSeam(const std::filesystem::path& path) {
    int channels = 0;
    std::vector<float> decoded = sfx::ReadBack(path, channels);
    if (decoded.empty() || channels < 1) return "cannot read back " + path.filename().string();
    for (int c = 0; c < channels; ++c) {
        sfx::Mono ch;
        for (std::size_t i = static_cast<std::size_t>(c); i < decoded.size();
             i += static_cast<std::size_t>(channels))
            ch.push_back(decoded[i]);
        float seam = 0.0f, local = 0.0f;
        if (!SeamIsSmooth(ch, seam, local))
            return "decoded loop seam jumps " + std::to_string(seam) + " (steps beside it up to " +
                   std::to_string(local) + ")";
    }
    return "";
}

// Sound files in the folder that this run did not make (left by an older build, such as the WAV
// effects before they became Ogg Vorbis) would be loaded beside the new ones: they are removed.
void RemoveOtherSounds(const std::filesystem::path& outDir, const std::vector<Job>& jobs) {
    std::set<std::string> made;
    for (const Job& job : jobs) made.insert(job.file);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(outDir, ec)) {
        const std::string ext = entry.path().extension().string();
        if ((ext == ".wav" || ext == ".ogg") && !made.contains(entry.path().filename().string())) {
            std::printf("sfxgen: removing %s, which it no longer makes\n", entry.path().filename().c_str());
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

std::string RunJob(const Job& job, const std::filesystem::path& outDir) {
    std::filesystem::path path = outDir / job.file;
    if (job.song != nullptr) {
        sfx::Stereo song = job.song->render();
        float reduction = sfx::LevelLoop(song, kSongLoudnessDb, kPeakDb);
        if (reduction > 6.0f) return "limiter works too hard: " + std::to_string(reduction) + " dB";
        std::printf("sfxgen: %s %.2f s, peaks limited by up to %.1f dB\n", job.file.c_str(),
                    static_cast<double>(song.left.size()) / sfx::kSampleRate, static_cast<double>(reduction));
        float seam = 0.0f, local = 0.0f;
        for (const sfx::Mono* ch : {&song.left, &song.right})
            if (!SeamIsSmooth(*ch, seam, local))
                return "loop seam jumps " + std::to_string(seam) + " (steps beside it up to " +
                       std::to_string(local) + ")";
        std::string error = sfx::WriteOgg(path, song, kSongQuality);
        return error.empty() ? CheckDecodedSeam(path) : error;
    }
    sfx::Mono clip = job.effect->render();
    if (job.effect->loops) {
        sfx::NormalisePeak(clip, kPeakDb);
        float seam = 0.0f, local = 0.0f;
        if (!SeamIsSmooth(clip, seam, local)) return "loop seam jumps " + std::to_string(seam);
    } else {
        sfx::TrimTail(clip, -66.0f, 0.01f);
        sfx::FadeEdges(clip, 0.003f, 0.015f);
        sfx::NormalisePeak(clip, kPeakDb);
        sfx::LiftQuietClip(clip, job.effect->floorDb, kMaxLiftDb, kPeakDb);
    }
    sfx::CapLoudness(clip, job.effect->loudnessCapDb);
    std::string error = sfx::WriteOgg(path, clip, kEffectQuality);
    if (!error.empty() || !job.effect->loops) return error;
    return CheckDecodedSeam(path);
}

bool CheckManifest(const std::filesystem::path& manifest, const std::vector<Job>& jobs) {
    std::ifstream in(manifest);
    if (!in) {
        std::fprintf(stderr, "sfxgen: cannot read %s\n", manifest.c_str());
        return false;
    }
    std::set<std::string> listed, made;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    for (const Job& job : jobs) made.insert(job.file);
    bool ok = true;
    for (const auto& name : listed)
        if (!made.contains(name))
            ok = (std::fprintf(stderr, "sfxgen: listed but not made: %s\n", name.c_str()), false);
    for (const auto& name : made)
        if (!listed.contains(name))
            ok = (std::fprintf(stderr, "sfxgen: made but not listed: %s\n", name.c_str()), false);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir, manifest;
    std::string only;
    bool usable = argc % 2 == 1;  // flags come in pairs with their values
    for (int i = 1; usable && i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--out") {
            outDir = argv[i + 1];
        } else if (flag == "--manifest") {
            manifest = argv[i + 1];
        } else if (flag == "--only") {
            only = argv[i + 1];
        } else {
            usable = false;
        }
    }
    if (!usable || outDir.empty()) {
        std::fprintf(stderr, "usage: sfxgen --out DIR [--manifest FILE] [--only NAME]\n");
        return 2;
    }
    static const std::vector<sfx::EffectRecipe> effects = sfx::AllEffects();
    std::vector<Job> jobs;
    for (const auto& song : sfx::AllSongs()) jobs.push_back({song.name + ".ogg", nullptr, &song});
    for (const auto& effect : effects) jobs.push_back({effect.name + ".ogg", &effect, nullptr});
    if (!manifest.empty() && !CheckManifest(manifest, jobs)) return 1;
    if (!only.empty()) {
        std::erase_if(jobs, [&](const Job& j) { return j.file.rfind(only, 0) != 0; });
        if (jobs.empty()) {
            std::fprintf(stderr, "sfxgen: nothing is called %s\n", only.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    // Songs are the longest jobs and come first, so the workers finish at about the same time.
    auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            try {
                error = RunJob(jobs[i], outDir);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) {
                std::lock_guard lock(printLock);
                std::fprintf(stderr, "sfxgen: %s: %s\n", jobs[i].file.c_str(), error.c_str());
                ++failures;
            }
        }
    };
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sfxgen: %zu files in %.1f s, %d failed\n", jobs.size(), seconds, failures.load());
    if (only.empty()) RemoveOtherSounds(outDir, jobs);
    return failures == 0 ? 0 : 1;
}
