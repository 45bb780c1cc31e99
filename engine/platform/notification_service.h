#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Clock;

// Answer to the notification permission request.
enum class NotificationPermission {
    NotRequested,
    Allowed,
    Denied,
    DeniedAndDontAskAgain,
    RequestPending,
    NotificationsBlockedForApp,
};
const char* NotificationPermissionName(NotificationPermission permission);

// A notification channel (importance: none 0, low 2, default 3, high 4).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

// A reminder to be shown at fireTime.
struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::string smallIcon;
    std::string largeIcon;
};

// The platform's local notifications. Everything runs on the main thread; the permission
// request's answer is read by polling PermissionStatus.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RequestPermission() = 0;
    virtual NotificationPermission PermissionStatus() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification, const std::string& channelId) = 0;
    // Cancels every notification of the app, scheduled and displayed.
    virtual void CancelAll() = 0;
    // Clears the displayed ones only; scheduled ones stay.
    virtual void CancelDisplayed() = 0;
    // Lets a service without a system scheduler show what has come due; called now and then.
    virtual void Poll() {}
};

// Records every call (the headless driver's dumps show them). The permission is answered with
// `answer` after `pendingPolls` polls that read "request pending".
class RecordingNotificationService : public NotificationService {
  public:
    NotificationPermission answer = NotificationPermission::Allowed;
    int pendingPolls = 1;

    void RequestPermission() override;
    NotificationPermission PermissionStatus() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override;
    void CancelDisplayed() override;

    // Every call in order: {"call": name, ...arguments}.
    std::vector<nlohmann::json> calls;
    std::vector<LocalNotification> scheduled;  // sent since the last CancelAll
    std::vector<NotificationChannel> channels;

  private:
    bool requested_ = false;
    int polls_ = 0;
};

// Shows a due notification on the screen at once, the desktop's way (a backend provides it).
class NotificationDisplay {
  public:
    virtual ~NotificationDisplay() = default;
    // False when it could not be shown.
    virtual bool Show(const LocalNotification& notification) = 0;
    // Tidies up after earlier shows; called now and then from the main thread.
    virtual void Poll() {}
};

// Desktop notifications: the scheduled reminders are kept in a JSON file (so they outlast the
// run); Poll shows those whose time has come through the display (see backends/posix) and logs
// them when there is none or it could not show them. The permission is granted at once. Changes are
// written at the next Poll (and when the service goes), so that a start that cancels and schedules
// a week of reminders writes the file once, not once a reminder.
class DesktopNotificationService : public NotificationService {
  public:
    DesktopNotificationService(std::string filePath, std::shared_ptr<Clock> clock,
                               std::shared_ptr<NotificationDisplay> display = nullptr);
    ~DesktopNotificationService() override;

    void RequestPermission() override {}
    NotificationPermission PermissionStatus() override { return NotificationPermission::Allowed; }
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override;
    void CancelDisplayed() override;
    void Poll() override;

    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

  private:
    void Load();
    void Save();
    void Show(const LocalNotification& n);

    std::string filePath_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<NotificationDisplay> display_;
    std::vector<LocalNotification> scheduled_;
    bool unsaved_ = false;  // scheduled_ differs from the file
};

}  // namespace engine
