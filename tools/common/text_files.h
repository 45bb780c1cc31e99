#pragma once

// Whole-file reading and writing for the asset tools (build steps on the developer's machine).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

inline bool ReadText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Leaves a file that already holds `text` untouched, so that the build does not redo what
// depends on it.
inline bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::string old;
    if (ReadText(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace tools
