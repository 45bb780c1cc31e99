#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent player settings: integers and texts by key, kept in one JSON file in the data folder.
// Every change is written at once, atomically. A corrupt file is logged, kept aside under a free
// "<file>.corrupt..." name and replaced by defaults. A file that cannot be read, or that is corrupt
// and cannot be moved aside, is never written over: the run goes on with defaults in memory.
class KeyValueStore {
  public:
    KeyValueStore() = default;  // in memory only, until Open
    bool Open(const std::string& filePath);
    // The values from a settings file's text (what Open does after reading the file); false with
    // the reason when the text is no JSON object, and then no values are kept.
    bool ReadText(const std::string& text, std::string* error = nullptr);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    const std::string& FilePath() const { return path_; }
    // Times the file has been written (a frame that writes it saves, like a load, not steady).
    std::uint64_t Saves() const { return saves_; }

  private:
    void Save();
    std::string path_;
    bool keepFile_ = false;  // the file on disk is not to be replaced in this run
    std::uint64_t saves_ = 0;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
