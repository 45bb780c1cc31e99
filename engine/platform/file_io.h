#pragma once

#include <optional>
#include <string>

namespace engine {

// A regular file (or a link to one) at `path`.
bool FileExists(const std::string& path);
// Anything at `path`: a file, a folder, a dangling link.
bool PathExists(const std::string& path);
// Reads the whole file; false with a message naming the file and the system's reason on failure
// (a folder in its place, no permission).
bool ReadTextFile(const std::string& path, std::string& out, std::string* error = nullptr);
// Replaces the file atomically: writes a temporary file beside it, flushes it to the disk and
// renames it over the old one, so a crash leaves the old file or the new one, never a torn one.
// Each write has a temporary name of its own ("<path>.tmp-" and random letters), so two programs writing one
// file lose no write to each other; temporaries left by a killed writer (older than a minute) are
// removed by the next write.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Called with the path after every file WriteTextFileAtomic has replaced (the web build copies the
// data folder to the browser's storage then). Null: nothing is called.
void SetFileWrittenHook(void (*hook)(const std::string& path));
// Moves a bad file aside under the first free name of "<path>.corrupt", "<path>.corrupt-2", ...
// (never replacing anything) and returns that name; nothing when it could not be moved.
std::optional<std::string> KeepAsideCorrupt(const std::string& path);
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace engine
