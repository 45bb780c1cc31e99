#pragma once

#include <string>

namespace engine {

bool FileExists(const std::string& path);
// Reads the whole file; false with a message naming the file on failure.
bool ReadTextFile(const std::string& path, std::string& out, std::string* error = nullptr);
// Replaces the file atomically: writes a temporary file beside it, flushes it to the disk and
// renames it over the old one, so a crash leaves the old file or the new one, never a torn one.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Called with the path after every file WriteTextFileAtomic has replaced (the web build copies the
// data folder to the browser's storage then). Null: nothing is called.
void SetFileWrittenHook(void (*hook)(const std::string& path));
// Moves a bad file aside as "<path>.corrupt" (replacing an older one); false when that failed.
bool KeepAsideCorrupt(const std::string& path);
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace engine
