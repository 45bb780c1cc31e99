#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent player settings: integers and texts by key, kept in one JSON file in the data folder.
// Every change is written at once, atomically. A corrupt file is logged, kept aside as
// "<file>.corrupt" and replaced by defaults.
class KeyValueStore {
  public:
    KeyValueStore() = default;  // in memory only, until Open
    bool Open(const std::string& filePath);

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
    std::uint64_t saves_ = 0;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
