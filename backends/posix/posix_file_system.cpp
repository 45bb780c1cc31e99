/*
 * Writes files through direct system calls and reports which step failed, with the system's
 * reason. WriteAndFlush returns true only after the data has been written, synced and closed;
 * FlushFolder syncs a folder's own entries, which syncing a file does not cover.
 */
#include "backends/posix/posix_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace posix {

bool PosixFileSystem::WriteAndFlush(const std::string& path, std::string_view text,
                                    engine::FileWriteError& error) {
    using Step = engine::FileWriteError::Step;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto fail = [&](Step step) {
        error.step = step;
        // errno is read before the close below, which could overwrite it.
        error.reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    };
    if (fd < 0) return fail(Step::Create);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so it is tried again. A
            // short write is no error either: the loop goes on from `done`.
            if (errno == EINTR) continue;
            return fail(Step::Write);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(Step::Flush);
    int closed = ::close(fd);
    // Cleared before the result is checked, so that `fail` does not close the descriptor a second
    // time.
    fd = -1;
    if (closed != 0) return fail(Step::Close);
    return true;
}

void PosixFileSystem::FlushFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Done where possible: a folder that cannot be opened is skipped and the caller is not told.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void UsePosixFiles() {
    engine::SetFileSystem(std::make_shared<PosixFileSystem>());
}

}  // namespace posix
