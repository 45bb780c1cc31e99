/*
 * Keeps settings in a map and mirrors them to one JSON file. Open fills the map through ReadText;
 * each setter changes the map and then calls Save, which rewrites the whole file. The getters read
 * memory only. An empty path or keepFile_ turns Save into a no-op, so values then last only as
 * long as the object.
 */
#include "engine/platform/key_value_store.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {
namespace {
// A whole number that an int holds (a larger one reads as missing, not as a wrapped value).
bool FitsInt(const nlohmann::json& v) {
    // Unsigned values come first because is_number_integer is true for them as well, and a huge
    // one would wrap as long long. 2147483647 passes and 2147483648 does not; 3.0 is a float and
    // fails below.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= std::numeric_limits<int>::max();
    if (!v.is_number_integer()) return false;
    long long n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
}  // namespace

bool KeyValueStore::Open(const std::string& filePath) {
    path_ = filePath;
    values_.clear();
    keepFile_ = false;
    // A first run has no file, which is a success with no values. A dangling link counts as
    // present, fails to read and so is kept.
    if (!PathExists(path_)) return true;
    std::string text, err;
    if (!ReadTextFile(path_, text, &err)) {
        // The file may be fine and only unreadable now: it is left as it is, never written over.
        keepFile_ = true;
        Log::Error("Settings: " + err + "; using defaults, and changes are not saved in this run");
        return false;
    }
    std::string parseError;
    if (!ReadText(text, &parseError)) {
        // Once the bad file is moved, its path is free and keepFile_ stays false, so the next
        // change writes a new file there.
        if (std::optional<std::string> kept = KeepAsideCorrupt(path_)) {
            Log::Error("Settings file " + path_ + " is corrupt (" + parseError +
                       "); using defaults (the bad file is kept as " + *kept + ")");
        } else {
            keepFile_ = true;
            Log::Error("Settings file " + path_ + " is corrupt (" + parseError +
                       ") and cannot be moved aside; using defaults, and changes are not saved in this run");
        }
        return false;
    }
    return true;
}

bool KeyValueStore::ReadText(const std::string& text, std::string* error) {
    values_.clear();
    nlohmann::json j;
    if (!ParseJsonText(text, j, error)) return false;
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    for (auto& [k, v] : j.items()) {
        // Booleans, fractions, null, arrays and objects are skipped, so they are also absent from
        // the next saved file.
        if (FitsInt(v))
            values_[k] = v.get<int>();
        else if (v.is_string())
            values_[k] = v.get<std::string>();
    }
    return true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A key that holds a text gives the default too; without the type check std::get would throw.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    // Assignment also changes the stored type, so a key that held a text now holds an int. The
    // file is written even when the value is the same.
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
    // An unknown key erases nothing and causes no write.
    if (values_.erase(key)) Save();
}

void KeyValueStore::Save() {
    if (path_.empty() || keepFile_) return;
    // Counted before the write, so an attempt that fails counts too.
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
