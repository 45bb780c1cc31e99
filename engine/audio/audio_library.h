#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Every clip of the game, looked up by asset name (the file name without extension, spaces
// and all: "67 balon poci"). Filled once at start-up; look-ups are read-only afterwards.
class AudioLibrary {
  public:
    // Decodes every .wav and .ogg file (any letter case) directly inside `folder`, several files
    // at once. A file that fails is skipped and its message is appended to `errors` (when given);
    // a missing folder gives one message. Returns the number of clips added. A clip whose name
    // is already present replaces the older one.
    size_t LoadFolder(const std::string& folder, std::vector<std::string>* errors = nullptr);

    // Adds (or replaces) a clip under its own name.
    void Add(std::shared_ptr<AudioClip> clip);

    // The clip of that name, or nullptr when there is none (the caller reports it).
    std::shared_ptr<AudioClip> Find(std::string_view name) const;

    size_t Size() const { return clips_.size(); }
    // All names, sorted.
    std::vector<std::string> Names() const;
    // Bytes held by the decoded samples of all clips.
    size_t SampleBytes() const;

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<AudioClip>, NameHash, std::equal_to<>> clips_;
};

}  // namespace engine
