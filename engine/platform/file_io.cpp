#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
    // Plain reads, so that a folder or an unreadable file is reported with the system's own reason.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

namespace {

constexpr const char* kTempMark = ".tmp-";

// Temporary files of `path` left by a writer that was killed: older than any write takes.
void RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + kTempMark;
    std::error_code ec;
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code tec;
        auto written = fs::last_write_time(it->path(), tec);
        if (!tec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), tec);
    }
}

}  // namespace

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    // A name of its own for every write, so that two copies of the program writing the same file
    // never share (and never rename away) one temporary file.
    std::string tmpl = path + kTempMark + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    std::string tmp = fd >= 0 ? std::string(name.data()) : std::string();
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
    };
    if (fd < 0) return fail("cannot create a temporary file for");
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the permissions of the temporary file for");
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        fd = -1;
        return fail("cannot close");
    }
    fd = -1;
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    RemoveStaleTemporaries(path);
    return true;
}

std::optional<std::string> KeepAsideCorrupt(const std::string& path) {
    // The first free name of "<path>.corrupt", "<path>.corrupt-2", ...: an older bad file, or
    // anything else already under one of these names, is never replaced.
    for (int i = 1; i <= 20; ++i) {
        std::string aside = path + ".corrupt" + (i == 1 ? std::string() : "-" + std::to_string(i));
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                ::unlink(aside.c_str());  // the bad file could not leave its place: keep one copy only
                return std::nullopt;
            }
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) return std::nullopt;
        // No hard links here (some file systems): a plain rename onto a name that is free.
        if (PathExists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return std::nullopt;
    }
    return std::nullopt;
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
