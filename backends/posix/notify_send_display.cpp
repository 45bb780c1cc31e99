/*
 * Shows each notification by starting `notify-send` as a child process. Show looks the program up
 * on first use, starts it and remembers the process id; Poll later collects the children that have
 * ended. Poll has to be called now and then, because an ended child stays in the process table
 * until it is collected.
 */
#include "backends/posix/notify_send_display.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/file_io.h"

extern char** environ;

namespace posix {

NotifySendDisplay::~NotifySendDisplay() {
    // Collects what has already ended and does not wait for children still running.
    Poll();
}

std::string NotifySendDisplay::FindNotifier() {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string all(path);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        // Empty and relative entries are skipped, since what they mean depends on the current
        // folder.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = engine::JoinPath(dir, "notify-send");
            struct stat st {};
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

bool NotifySendDisplay::Show(const engine::LocalNotification& n) {
    if (!notifierSearched_) {
        // The result is kept even when it is empty, so the search runs once per object and a
        // program installed later is not noticed.
        notifier_ = FindNotifier();
        notifierSearched_ = true;
    }
    if (notifier_.empty()) return false;
    // argv is passed as is to the program: no shell reads it, and "--" ends its options, so a
    // text starting with '-' stays a text.
    std::string program = notifier_;
    std::string appName = "--app-name=" + appName_;
    std::string separator = "--";
    std::string title = n.title;
    std::string text = n.text;
    // argv needs writable characters, hence the local copies, which live until the spawn call has
    // returned.
    char* argv[] = {program.data(), appName.data(), separator.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    // True means that the program was started, not that it showed anything.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void NotifySendDisplay::Poll() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // 0 means still running, so the id is kept. A collected child and a failed call both drop
        // it, and no id is waited for again.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace posix
