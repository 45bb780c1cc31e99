/*
 * Fills a map of clips by name from a folder, either before returning or in the background. A
 * background load first adds an empty shell for each file; decoded results then queue up in
 * loaded_ until InstallLoaded moves them into their shells. Only that queue is shared with the
 * worker and guarded by the mutex. The map and pending_ have no lock, so they belong to the thread
 * that calls the library.
 */
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace engine {

namespace {

bool IsAudioFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

AudioLibrary::~AudioLibrary() {
    // Destroying a joinable thread would end the program, and the worker still uses members of
    // this object. The wait lasts until its remaining files are decoded.
    if (loader_.joinable()) loader_.join();
}

std::vector<std::string> AudioLibrary::AudioFiles(const std::string& folder,
                                                  std::vector<std::string>* errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> paths;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsAudioFile(it->path())) paths.push_back(it->path().string());
    }
    // An error while walking the folder drops the files found so far as well, so the result is the
    // full list or nothing.
    if (ec) {
        if (errors) errors->push_back("audio folder \"" + folder + "\" could not be read: " + ec.message());
        return {};
    }
    // Sorted so that two files of one name ("a.wav", "a.ogg") resolve the same way every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

size_t AudioLibrary::LoadFolder(const std::string& folder, std::vector<std::string>* errors) {
    const std::vector<std::string> paths = AudioFiles(folder, errors);
    // The effects take most of the decoding time, so files are shared out among a few threads.
    std::vector<std::shared_ptr<AudioClip>> loaded(paths.size());
    std::vector<std::string> messages(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one thread only, so the slots of loaded and
        // messages need no lock.
        for (size_t i = next++; i < paths.size(); i = next++)
            loaded[i] = LoadOrStreamAudioClip(paths[i], &messages[i]);
    };
#ifdef __EMSCRIPTEN__
    const size_t threadCount = 1;  // the web build has no threads
#else
    // hardware_concurrency may return 0, which the clamp raises to 1. Three files on 16 cores give
    // min(3, 8) = 3 threads.
    const size_t threadCount =
        std::min<size_t>(paths.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
#endif
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (size_t t = 1; t < threadCount; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    size_t added = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Clips are added after the join and in path order, whichever thread finished first: of
        // "a.ogg" and "a.wav", the later "a.wav" stays.
        if (loaded[i]) {
            Add(std::move(loaded[i]));
            ++added;
        } else if (errors) {
            errors->push_back(std::move(messages[i]));
        }
    }
    return added;
}

size_t AudioLibrary::StartLoadingFolder(const std::string& folder, std::vector<std::string>* errors) {
    if (loader_.joinable()) return 0;  // one background load at a time
    const std::vector<std::string> paths = AudioFiles(folder, errors);
    std::vector<std::shared_ptr<AudioClip>> shells;
    for (const std::string& path : paths) {
        auto shell = std::make_shared<AudioClip>();
        shell->name = std::filesystem::path(path).stem().string();
        shell->ready = false;
        shell->channels = 0;  // no frames until it is installed
        Add(shell);
        shells.push_back(std::move(shell));
    }
    // Set before the worker starts, and the worker doesn't touch it.
    pending_ = paths.size();
    if (paths.empty()) return 0;
#ifdef __EMSCRIPTEN__
    // No threads: InstallLoaded decodes in slices.
    slicePaths_ = paths;
    sliceShells_ = shells;
    sliceNext_ = 0;
    return paths.size();
#endif
    // Paths and shells are captured by value, since this function returns while the worker is
    // still running.
    loader_ = std::thread([this, paths, shells] {
        for (size_t i = 0; i < paths.size(); ++i) {
            Loaded done;
            done.shell = shells[i];
            done.result = LoadOrStreamAudioClip(paths[i], &done.error);
            // Locked only after decoding, so InstallLoaded never waits for a whole file.
            std::lock_guard lock(loadedMutex_);
            loaded_.push_back(std::move(done));
        }
    });
    return paths.size();
}

bool AudioLibrary::InstallLoaded(std::vector<std::string>* errors, size_t* installed) {
    if (pending_ == 0) return true;
    if (sliceNext_ < slicePaths_.size()) {
        // Decoding on this thread: a few milliseconds' worth of files per frame.
        constexpr auto kSlice = std::chrono::milliseconds(4);
        const auto start = std::chrono::steady_clock::now();
        // The time is checked after a file, so each call decodes at least one, even if that takes
        // longer than the slice.
        do {
            Loaded d;
            d.shell = sliceShells_[sliceNext_];
            d.result = LoadOrStreamAudioClip(slicePaths_[sliceNext_], &d.error);
            ++sliceNext_;
            std::lock_guard lock(loadedMutex_);
            loaded_.push_back(std::move(d));
        } while (sliceNext_ < slicePaths_.size() && std::chrono::steady_clock::now() - start < kSlice);
    }
    std::vector<Loaded> done;
    {
        std::lock_guard lock(loadedMutex_);
        done.swap(loaded_);
    }
    for (Loaded& d : done) {
        // Failed files count down too; otherwise loading would never finish.
        --pending_;
        if (!d.result) {
            if (errors) errors->push_back(std::move(d.error));
            continue;  // the shell stays silent (not ready)
        }
        // The result is moved into the shell itself, so whoever already got it from Find has the
        // sound without a new lookup. The move overwrites the name, hence the copy.
        const std::string name = d.shell->name;
        *d.shell = std::move(*d.result);
        d.shell->name = name;
        d.shell->ready = true;
        if (installed) ++*installed;
    }
    // At zero the worker has queued its last result, so the join is short. It also lets
    // StartLoadingFolder start a new load.
    if (pending_ == 0 && loader_.joinable()) loader_.join();
    return pending_ == 0;
}

void AudioLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    // A replaced clip lives on for as long as others hold it.
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioLibrary::Find(std::string_view name) const {
    // The transparent hash allows a lookup by string_view without building a string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& entry : clips_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

size_t AudioLibrary::SampleBytes() const {
    size_t bytes = 0;
    for (const auto& entry : clips_) bytes += entry.second->SampleBytes();
    return bytes;
}

}  // namespace engine
