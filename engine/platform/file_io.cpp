#include "engine/platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/file_system.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
void (*fileWrittenHook)(const std::string&) = nullptr;

const char* StepText(FileWriteError::Step step) {
    switch (step) {
        case FileWriteError::Step::Create:
            return "cannot create a temporary file for";
        case FileWriteError::Step::Write:
            return "cannot write";
        case FileWriteError::Step::Flush:
            return "cannot flush";
        case FileWriteError::Step::Close:
            return "cannot close";
    }
    return "cannot write";
}
}  // namespace

void SetFileWrittenHook(void (*hook)(const std::string& path)) {
    fileWrittenHook = hook;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    out = ss.str();
    return true;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::string tmp = path + ".tmp";
    auto fail = [&](const char* what, const std::string& reason) {
        if (error) *error = std::string(what) + " " + path + ": " + reason;
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return false;
    };
    FileWriteError written;
    if (!Files().WriteAndFlush(tmp, text, written)) return fail(StepText(written.step), written.reason);
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) return fail("cannot replace", ec.message());
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    Files().FlushFolder(dir.empty() ? "." : dir);
    if (fileWrittenHook) fileWrittenHook(path);
    return true;
}

bool KeepAsideCorrupt(const std::string& path) {
    std::error_code ec;
    fs::rename(path, path + ".corrupt", ec);
    return !ec;
}

bool EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) {
        if (error) *error = "cannot create the folder " + path + ": " + ec.message();
        return false;
    }
    return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

}  // namespace engine
