/*
 * Holds the process-wide file system behind Files() and supplies a standard-library version when
 * none is installed.
 */
#include "engine/platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

class PortableFileSystem : public FileSystem {
  public:
    bool WriteAndFlush(const std::string& path, std::string_view text, FileWriteError& error) override {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(error, FileWriteError::Step::Create);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return Fail(error, FileWriteError::Step::Write);
        // A short text may still sit in the stream's buffer after write, so a full disk can first
        // show up here.
        out.flush();
        if (!out) return Fail(error, FileWriteError::Step::Flush);
        // Closed by hand because the destructor would close the file too but could not report an
        // error.
        out.close();
        if (!out) return Fail(error, FileWriteError::Step::Close);
        return true;
    }
    void FlushFolder(const std::string&) override {}

  private:
    static bool Fail(FileWriteError& error, FileWriteError::Step step) {
        error.step = step;
        error.reason = std::strerror(errno);
        return false;
    }
};

std::shared_ptr<FileSystem>& Installed() {
    static std::shared_ptr<FileSystem> files = std::make_shared<PortableFileSystem>();
    return files;
}

}  // namespace

FileSystem& Files() {
    return *Installed();
}

// The replaced object is destroyed once nothing else shares it, so a reference from Files() should
// not be kept across this call.
void SetFileSystem(std::shared_ptr<FileSystem> files) {
    Installed() = files ? std::move(files) : std::make_shared<PortableFileSystem>();
}

}  // namespace engine
