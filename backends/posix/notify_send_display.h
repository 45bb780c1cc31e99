#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/notification_service.h"

namespace posix {

// Shows notifications with `notify-send` when it is on the PATH: the program is run directly,
// never through a shell, with the texts as separate arguments, and its exit is collected later
// without waiting.
class NotifySendDisplay : public engine::NotificationDisplay {
  public:
    explicit NotifySendDisplay(std::string appName) : appName_(std::move(appName)) {}
    ~NotifySendDisplay() override;

    bool Show(const engine::LocalNotification& notification) override;
    void Poll() override;

    // Full path of `notify-send` on the PATH, or "" when there is none.
    static std::string FindNotifier();

  private:
    std::string appName_;
    std::string notifier_;
    bool notifierSearched_ = false;
    std::vector<pid_t> children_;
};

}  // namespace posix
