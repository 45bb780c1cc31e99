/*
 * Hands out the platform services and creates the notification and review services on first use,
 * unless they are already set.
 */
#include "engine/platform/platform.h"

#include <ctime>

#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"

namespace engine {

Platform& Platform::Get() {
    return Runtime::Current().Service<Platform>();
}

NotificationService& Platform::Notifications() {
    if (!notifications) {
        // Decided once: the platform name, data path, clock and display must be set before the
        // first call, as later changes do not reach the service made here.
        if (app.platform == "desktop" && !dataPath.empty())
            notifications = std::make_shared<DesktopNotificationService>(
                JoinPath(dataPath, "notifications.json"), clock, notificationDisplay);
        else
            notifications = std::make_shared<RecordingNotificationService>();
    }
    return *notifications;
}

ReviewService& Platform::Reviews() {
    if (!reviews) reviews = std::make_shared<StorelessReviewService>();
    return *reviews;
}

long Clock::LocalOffsetSeconds(std::chrono::system_clock::time_point utc) const {
    std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // Includes daylight saving at that instant: UTC+2 gives 7200, UTC-5 gives -18000.
    return local.tm_gmtoff;
}

}  // namespace engine
