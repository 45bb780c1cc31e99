/*
 * Adds the Android scheduler to its own object, then starts it with the configuration.
 */
#include "game/parents/notifications_manager.h"

#include "game/parents/notification_manager_android.h"

void NotificationsManager::Awake() {
    auto* platform = Object().AddComponent<NotificationManagerAndroid>();
    platform->Init(notificationsConfiguration);
}
