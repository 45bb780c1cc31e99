/*
 * Reads, replaces and sets aside whole files by path, reporting failures through return values and
 * optional messages. A write goes to a randomly named temporary file through Files(), is renamed
 * over the target, and only then are the folder flushed, old leftovers removed and the hook
 * called. That order matters: the target is untouched until the new bytes are complete. The
 * installed file system and the hook are process-wide state.
 */
#include "engine/platform/file_io.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/platform/file_system.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
void (*fileWrittenHook)(const std::string&) = nullptr;

// The words go before the path and the reason, as in "cannot flush a.json: reason".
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

constexpr const char* kTempMark = ".tmp-";

// A temporary name of this write's own beside `path`: random, so that two programs writing the
// same file at once never share (and never rename away) one temporary file.
std::string TemporaryNameFor(const std::string& path) {
    static std::mt19937_64 rng{
        (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The name stays in the target's folder because a rename can replace a file in one step only
    // within one file system.
    std::string name = path + kTempMark;
    std::uint64_t r = rng();
    // Takes base-36 digits, lowest first: r = 37 gives "11" followed by ten zeros. Twelve digits
    // need about 62 of the 64 random bits.
    for (int i = 0; i < 12; ++i, r /= 36) name.push_back(digits[r % 36]);
    return name;
}

// Temporary files of `path` left by a writer that was killed: older than any write takes.
void RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    // A bare file name has an empty parent, which a directory iterator cannot open, so "." stands
    // in.
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + kTempMark;
    std::error_code ec;
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches only at position 0, so for "a.json" just names starting with "a.json.tmp-" are
        // considered.
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code tec;
        auto written = fs::last_write_time(it->path(), tec);
        // A younger file may belong to another program still writing it. Errors here go to tec,
        // not ec, so one entry that has vanished does not end the scan.
        if (!tec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), tec);
    }
}
}  // namespace

void SetFileWrittenHook(void (*hook)(const std::string& path)) {
    fileWrittenHook = hook;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Looks at the entry itself without following a link, so a link whose target is gone still counts
// as existing and its name as taken.
bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
    // A folder opens as a stream on some systems and then reads as nothing: say what it is.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        if (error)
            *error = "cannot read " + path + ": " + std::make_error_code(std::errc::is_a_directory).message();
        return false;
    }
    // Cleared so that the message cannot carry a reason left over from an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the input stream, not ss: copying an empty file sets the fail bit on ss, yet it is a
    // valid read that gives "". The caller's out changes only on success.
    if (in.bad()) {
        if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    out = ss.str();
    return true;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::string tmp = TemporaryNameFor(path);
    // Shared exit for failures: builds the message and removes the temporary file. A removal error
    // is dropped so that the first reason is the one reported.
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
    // This write's own temporary name is already gone through the rename, so only leftovers of
    // other writes can match.
    RemoveStaleTemporaries(path);
    if (fileWrittenHook) fileWrittenHook(path);
    return true;
}

std::optional<std::string> KeepAsideCorrupt(const std::string& path) {
    // The first free name of "<path>.corrupt", "<path>.corrupt-2", ...: an older bad file, or
    // anything else already under one of these names, is never replaced.
    for (int i = 1; i <= 20; ++i) {
        std::string aside = path + ".corrupt" + (i == 1 ? std::string() : "-" + std::to_string(i));
        // Needed because a POSIX rename silently replaces an existing file. With "a.json.corrupt"
        // taken, the next try is "a.json.corrupt-2"; after 20 taken names the file stays where it
        // is.
        if (PathExists(aside)) continue;
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        return aside;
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
    // An absolute name replaces the folder: "/data" joined with "/x" gives "/x".
    return (fs::path(dir) / name).string();
}

}  // namespace engine
