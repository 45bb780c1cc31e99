/*
 * Implements two notification services: one records its calls as JSON objects and imitates the
 * wait for a permission answer, the other keeps pending reminders in a list backed by a JSON file.
 * In the desktop service, Send and CancelAll change only the list in memory and mark it unsaved;
 * Poll then shows and removes what is due and writes the file if anything changed. ToJson writes
 * the field names that Load reads back, so the two must change together.
 */
#include "engine/platform/notification_service.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

long long EpochSeconds(std::chrono::system_clock::time_point t) {
    // The cast drops fractions of a second: a time 10.9 s after the epoch is stored as 10, so a
    // reloaded reminder can come due slightly early.
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"title", n.title},
            {"text", n.text},
            {"fireTime", EpochSeconds(n.fireTime)},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

}  // namespace

const char* NotificationPermissionName(NotificationPermission p) {
    switch (p) {
        case NotificationPermission::NotRequested:
            return "NotRequested";
        case NotificationPermission::Allowed:
            return "Allowed";
        case NotificationPermission::Denied:
            return "Denied";
        case NotificationPermission::DeniedAndDontAskAgain:
            return "DeniedAndDontAskAgain";
        case NotificationPermission::RequestPending:
            return "RequestPending";
        case NotificationPermission::NotificationsBlockedForApp:
            return "NotificationsBlockedForApp";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

// --- recording ---

void RecordingNotificationService::RequestPermission() {
    calls.push_back({{"call", "RequestPermission"}});
    requested_ = true;
    // Restarts the count, so a repeated request reads as pending again.
    polls_ = 0;
}

NotificationPermission RecordingNotificationService::PermissionStatus() {
    if (!requested_) return NotificationPermission::NotRequested;
    // With pendingPolls = 1, the first read after a request returns RequestPending and the second
    // returns the answer; with 0 the answer comes at once.
    if (polls_ < pendingPolls) {
        ++polls_;
        return NotificationPermission::RequestPending;
    }
    return answer;
}

void RecordingNotificationService::RegisterChannel(const NotificationChannel& c) {
    calls.push_back({{"call", "RegisterChannel"},
                     {"id", c.id},
                     {"name", c.name},
                     {"description", c.description},
                     {"importance", c.importance}});
    channels.push_back(c);
}

void RecordingNotificationService::Send(const LocalNotification& n, const std::string& channelId) {
    nlohmann::json j = ToJson(n);
    j["call"] = "Send";
    j["channel"] = channelId;
    calls.push_back(std::move(j));
    scheduled.push_back(n);
}

void RecordingNotificationService::CancelAll() {
    calls.push_back({{"call", "CancelAll"}});
    // The call log is kept; only the list of outstanding notifications is emptied.
    scheduled.clear();
}

void RecordingNotificationService::CancelDisplayed() {
    calls.push_back({{"call", "CancelDisplayed"}});
}

// --- desktop ---

DesktopNotificationService::DesktopNotificationService(std::string filePath, std::shared_ptr<Clock> clock,
                                                       std::shared_ptr<NotificationDisplay> display)
    : filePath_(std::move(filePath)), clock_(std::move(clock)), display_(std::move(display)) {
    Load();
}

// Appends the stored reminders without setting unsaved_, so a run that changes nothing leaves the
// file untouched.
void DesktopNotificationService::Load() {
    std::string text;
    if (filePath_.empty() || !FileExists(filePath_) || !ReadTextFile(filePath_, text)) return;
    nlohmann::json j;
    if (!ParseJsonText(text, j) || !j.is_array()) {
        Log::Warning("notifications file unreadable, starting empty: " + filePath_);
        return;
    }
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        LocalNotification n;
        n.title = e.value("title", "");
        n.text = e.value("text", "");
        // The default is a long long because its type decides the type read. An entry without
        // fireTime gets the epoch and is due at the first Poll.
        n.fireTime = std::chrono::system_clock::time_point(std::chrono::seconds(e.value("fireTime", 0LL)));
        n.smallIcon = e.value("smallIcon", "");
        n.largeIcon = e.value("largeIcon", "");
        scheduled_.push_back(std::move(n));
    }
}

void DesktopNotificationService::Save() {
    // Cleared before the early return, so a service without a file path does not come back here at
    // each Poll.
    unsaved_ = false;
    if (filePath_.empty()) return;
    nlohmann::json j = nlohmann::json::array();
    for (const auto& n : scheduled_) j.push_back(ToJson(n));
    std::string error;
    if (!WriteTextFileAtomic(filePath_, j.dump(1), &error)) Log::Warning(error);
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Log::Info("notification channel: " + channel.id);
}

DesktopNotificationService::~DesktopNotificationService() {
    // Catches changes made since the last Poll.
    if (unsaved_) Save();
}

// The channel is not stored. Even a reminder already due waits for the next Poll.
void DesktopNotificationService::Send(const LocalNotification& notification, const std::string&) {
    scheduled_.push_back(notification);
    unsaved_ = true;
}

void DesktopNotificationService::CancelAll() {
    scheduled_.clear();
    unsaved_ = true;
}

void DesktopNotificationService::CancelDisplayed() {
    // Shown desktop notifications expire on their own; nothing is kept of them here.
}

void DesktopNotificationService::Show(const LocalNotification& n) {
    if (!display_ || !display_->Show(n)) Log::Info("notification: " + n.title + " - " + n.text);
}

void DesktopNotificationService::Poll() {
    if (display_) display_->Poll();
    // Read once, so the whole pass compares against the same instant.
    auto now = clock_ ? clock_->NowUtc() : std::chrono::system_clock::now();
    for (std::size_t i = 0; i < scheduled_.size();) {
        if (scheduled_[i].fireTime <= now) {
            Show(scheduled_[i]);
            // Erasing moves the next entry into slot i, so i stays put. For due, later, due: the
            // first goes, "later" moves to 0 and is passed, then the last goes from slot 1.
            scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
            unsaved_ = true;
        } else {
            ++i;
        }
    }
    // One write covers every removal above and any earlier Send or CancelAll.
    if (unsaved_) Save();
}

}  // namespace engine
