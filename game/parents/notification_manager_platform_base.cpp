/*
 * Derives both names from the app's identifier: "a.b" gives "a.b.NotificationsChannel" and
 * "a.b.NotificationsChannel.Key". A filled id makes further calls return early.
 */
#include "game/parents/notification_manager_platform_base.h"

#include "engine/platform/platform.h"

void NotificationManagerPlatformBase::EnsureChannelIds() {
    if (!defaultChannelId_.empty()) return;
    const std::string& id = engine::Platform::Get().app.identifier;
    defaultChannelId_ = id + kChannelSuffix;
    defaultChannelIdKey_ = id + kChannelSuffix + ".Key";
}
