/*
 * Runs from Init through a permission wait to the scheduling of reminders, spread over frames by a
 * sequence. Scheduling happens only when permission is granted, and its completion sets the flag
 * that lets a focus gain clear displayed notifications. Polling of the service runs separately in
 * Update and does not depend on the permission.
 */
#include "game/parents/notification_manager_android.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"

namespace {

// The desktop service shows its due reminders when polled; once a second is plenty.
constexpr float kPollInterval = 1.0f;

}  // namespace

// One list for the whole process, handed out by mutable reference: entries placed here before
// scheduling are used instead of the configured messages.
std::vector<engine::LocalNotification>& NotificationManagerAndroid::PrePopulatedNativeNotifications() {
    static std::vector<engine::LocalNotification> list;
    return list;
}

void NotificationManagerAndroid::Init(const NotificationsConfiguration& currentNotificationsConfiguration) {
    // Repeated here so that Init also works if Awake has not run yet; a second call changes
    // nothing.
    EnsureChannelIds();
    // The sequence may finish many frames later, so it reads this copy and not the caller's
    // object.
    notificationsConfiguration_ = currentNotificationsConfiguration;
    StartSequence(PermissionSequence());
}

engine::Sequence NotificationManagerAndroid::PermissionSequence() {
    engine::NotificationService& service = engine::Platform::Get().Notifications();
    service.RequestPermission();
    while (service.PermissionStatus() == engine::NotificationPermission::RequestPending)
        co_await engine::NextFrame();
    notificationAllowed_ = service.PermissionStatus() == engine::NotificationPermission::Allowed;
    PrepareNotifications(notificationsConfiguration_);
}

void NotificationManagerAndroid::PrepareNotifications(const NotificationsConfiguration& configuration) {
    // Returning here leaves earlier reminders uncancelled and initialized_ false.
    if (!notificationAllowed_ || configuration.showAfterDaysSchedule.empty()) return;
    engine::Platform& platform = engine::Platform::Get();
    engine::NotificationService& service = platform.Notifications();

    // The stored id marks the channel as registered, so later runs with the same settings skip the
    // registration.
    if (platform.settings.GetString(defaultChannelIdKey_).empty()) {
        platform.settings.SetString(defaultChannelIdKey_, defaultChannelId_);
        service.RegisterChannel({defaultChannelId_, kChannelName, kChannelDescription, kDefaultImportance});
    }

    auto now = platform.clock->NowUtc();
    auto& list = PrePopulatedNativeNotifications();
    // Filled only when empty, so a second pass does not double the messages. The 24-hour time is
    // provisional: each drawn copy gets its own below.
    if (list.empty())
        for (const NotificationMessage& m : configuration.notificationMessages)
            list.push_back({m.title, m.message, now + std::chrono::hours(24), "", ""});

    // Cancelling must precede the sends, or reminders from an earlier start would add to the new
    // ones.
    service.CancelAll();
    // Draws remove entries from this copy, which leaves the shared list whole for another pass.
    std::vector<engine::LocalNotification> pool = list;
    engine::Random& rng = engine::Runtime::Current().Rng();
    for (int days : configuration.showAfterDaysSchedule) {
        // A schedule longer than the message list is a configuration error: it stops at the last
        // message instead of drawing from an empty pool.
        if (pool.empty()) {
            engine::Log::Warning("Notifications: more scheduled days than messages");
            break;
        }
        int index = rng.Range(0, static_cast<int>(pool.size()));
        engine::LocalNotification n = pool[index];
        // Removing the drawn message prevents a repeat within one schedule. The default six days
        // use six of the seven messages.
        pool.erase(pool.begin() + index);
        // Days count in the device's local date and time: the same wall-clock instant plus d days
        // of 24 hours (an instant stays an instant; the local time only names it).
        n.fireTime = now + std::chrono::hours(24) * days;
        n.smallIcon = "icon_small";
        n.largeIcon = "icon_large";
        service.Send(n, defaultChannelId_);
    }
    initialized_ = true;
}

void NotificationManagerAndroid::OnEnable() {
    focusToken_ = engine::Runtime::Current().ApplicationFocus().Add([this](bool focused) {
        if (focused && initialized_) engine::Platform::Get().Notifications().CancelDisplayed();
    });
}

void NotificationManagerAndroid::OnDisable() {
    engine::Runtime::Current().ApplicationFocus().Remove(focusToken_);
}

void NotificationManagerAndroid::Update() {
    pollTimer_ -= engine::Runtime::Current().DeltaTime();
    if (pollTimer_ > 0.0f) return;
    // The timer starts at 0, so the first Update polls at once. Resetting it to the full interval
    // drops any overshoot, so polls are at least a second apart.
    pollTimer_ = kPollInterval;
    engine::Platform::Get().Notifications().Poll();
}

void NotificationManagerAndroid::Describe(nlohmann::json& f) const {
    f["notificationAllowed"] = notificationAllowed_;
    f["initialized"] = initialized_;
    f["channelId"] = defaultChannelId_;
    auto* recording =
        dynamic_cast<engine::RecordingNotificationService*>(engine::Platform::Get().notifications.get());
    if (recording) f["calls"] = recording->calls;
}
