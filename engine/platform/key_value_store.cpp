#include "engine/platform/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {

bool KeyValueStore::Open(const std::string& filePath) {
    path_ = filePath;
    values_.clear();
    if (!FileExists(path_)) return true;
    std::string text, err;
    if (!ReadTextFile(path_, text, &err)) {
        Log::Error("Settings: " + err + "; using defaults");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        bool kept = KeepAsideCorrupt(path_);
        Log::Error("Settings file " + path_ + " is corrupt; using defaults" +
                   (kept ? " (the bad file is kept as " + path_ + ".corrupt)" : ""));
        return false;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer())
            values_[k] = v.get<int>();
        else if (v.is_string())
            values_[k] = v.get<std::string>();
    }
    return true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

void KeyValueStore::Save() {
    if (path_.empty()) return;
    ++saves_;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (std::holds_alternative<int>(v))
            j[k] = std::get<int>(v);
        else
            j[k] = std::get<std::string>(v);
    }
    std::string err;
    if (!WriteTextFileAtomic(path_, j.dump(2) + "\n", &err)) Log::Error("Settings: " + err);
}

}  // namespace engine
