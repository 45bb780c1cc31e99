#include "engine/audio/audio_library.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <thread>

namespace engine {

namespace {

bool IsAudioFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

size_t AudioLibrary::LoadFolder(const std::string& folder, std::vector<std::string>* errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> paths;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsAudioFile(it->path())) paths.push_back(it->path().string());
    }
    if (ec) {
        if (errors) errors->push_back("audio folder \"" + folder + "\" could not be read: " + ec.message());
        return 0;
    }
    // Sorted so that two files of one name ("a.wav", "a.ogg") resolve the same way every run.
    std::sort(paths.begin(), paths.end());

    // Songs take most of the decoding time, so files are shared out among a few threads.
    std::vector<std::shared_ptr<AudioClip>> loaded(paths.size());
    std::vector<std::string> messages(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++)
            loaded[i] = LoadAudioClip(paths[i], &messages[i]);
    };
#ifdef __EMSCRIPTEN__
    const size_t threadCount = 1;  // the web build has no threads
#else
    const size_t threadCount =
        std::min<size_t>(paths.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
#endif
    std::vector<std::thread> threads;
    for (size_t t = 1; t < threadCount; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    size_t added = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (loaded[i]) {
            Add(std::move(loaded[i]));
            ++added;
        } else if (errors) {
            errors->push_back(std::move(messages[i]));
        }
    }
    return added;
}

void AudioLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioLibrary::Find(std::string_view name) const {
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
    for (const auto& entry : clips_) bytes += entry.second->samples.size() * sizeof(float);
    return bytes;
}

}  // namespace engine
