#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The step of a whole-file write that failed, and the system's words for why.
struct FileWriteError {
    enum class Step { Create, Write, Flush, Close } step = Step::Create;
    std::string reason;
};

// The file calls that standard C++ cannot make: writing a file through to the disk. The backend
// installs the operating system's own at start-up (backends/posix); until then a portable one
// writes through the standard library, which hands the bytes to the system but cannot make it
// flush them to the disk.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Creates or truncates `path`, writes all of `text` and flushes it to the disk. On failure the
    // file may be left partial.
    virtual bool WriteAndFlush(const std::string& path, std::string_view text, FileWriteError& error) = 0;
    // Makes the entries of a folder (a rename inside it) durable; best effort.
    virtual void FlushFolder(const std::string& folder) = 0;
};

// The process's file system (the portable one until a backend installs its own).
FileSystem& Files();
// Installs the process's file system; null puts the portable one back.
void SetFileSystem(std::shared_ptr<FileSystem> files);

}  // namespace engine
