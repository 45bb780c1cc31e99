#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Every clip of the game, looked up by asset name (the file name without extension, spaces
// and all: "67 balon poci"). Short clips are held decoded (16-bit), long ones streamed.
class AudioLibrary {
  public:
    AudioLibrary() = default;
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // Decodes every .wav and .ogg file (any letter case) directly inside `folder`, several files
    // at once, before it returns. A file that fails is skipped and its message is appended to
    // `errors` (when given); a missing folder gives one message. Returns the number of clips added.
    // A clip whose name is already present replaces the older one.
    size_t LoadFolder(const std::string& folder, std::vector<std::string>* errors = nullptr);

    // The same, without holding up the caller: the clips are there at once (Find finds them) but
    // not ready, and a worker thread decodes them; InstallLoaded, called once per frame, makes each
    // ready when its decoding is done. Without threads (the web build) InstallLoaded decodes them
    // itself, a few milliseconds' worth per call. Returns the number of files found.
    size_t StartLoadingFolder(const std::string& folder, std::vector<std::string>* errors = nullptr);
    // Makes the clips decoded since the last call ready (main thread); their errors go to `errors`.
    // True once nothing is left to load. `installed` (when given) counts the clips made ready.
    bool InstallLoaded(std::vector<std::string>* errors = nullptr, size_t* installed = nullptr);
    // Files of a background load not yet installed.
    bool Loading() const { return pending_ > 0; }

    // Adds (or replaces) a clip under its own name.
    void Add(std::shared_ptr<AudioClip> clip);

    // The clip of that name, or nullptr when there is none (the caller reports it).
    std::shared_ptr<AudioClip> Find(std::string_view name) const;

    size_t Size() const { return clips_.size(); }
    // All names, sorted.
    std::vector<std::string> Names() const;
    // Bytes held by the decoded samples of all clips (streamed clips hold none).
    size_t SampleBytes() const;

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Loaded {
        std::shared_ptr<AudioClip> shell;   // what Find hands out
        std::shared_ptr<AudioClip> result;  // the decoded clip, or null with `error`
        std::string error;
    };
    static std::vector<std::string> AudioFiles(const std::string& folder, std::vector<std::string>* errors);

    std::unordered_map<std::string, std::shared_ptr<AudioClip>, NameHash, std::equal_to<>> clips_;
    std::thread loader_;
    std::mutex loadedMutex_;
    std::vector<Loaded> loaded_;  // done by the loader, not yet installed (guarded)
    size_t pending_ = 0;          // files of the background load not yet installed
    // Without threads: the files still to decode, in slices of InstallLoaded.
    std::vector<std::string> slicePaths_;
    std::vector<std::shared_ptr<AudioClip>> sliceShells_;
    size_t sliceNext_ = 0;
};

}  // namespace engine
