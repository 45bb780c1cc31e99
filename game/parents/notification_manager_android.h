#pragma once

#include <vector>

#include "engine/platform/notification_service.h"
#include "game/parents/notification_manager_platform_base.h"

// Asks for the permission (polled once per frame) and, when allowed, registers the channel once
// per installation and replaces the reminders: one per scheduled day, each a different message
// drawn at random, at this start's local time plus that many days. Regaining focus clears the
// notifications shown in the tray.
class NotificationManagerAndroid : public NotificationManagerPlatformBase {
  public:
    static constexpr const char* kChannelName = "Game notifications";
    static constexpr const char* kChannelDescription = "General notifications";
    static constexpr int kDefaultImportance = 3;

    void Init(const NotificationsConfiguration& currentNotificationsConfiguration) override;

    bool NotificationAllowed() const { return notificationAllowed_; }
    bool Initialized() const { return initialized_; }
    static std::vector<engine::LocalNotification>& PrePopulatedNativeNotifications();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Sequence PermissionSequence();
    void PrepareNotifications(const NotificationsConfiguration& configuration);

    NotificationsConfiguration notificationsConfiguration_;
    bool notificationAllowed_ = false;
    bool initialized_ = false;
    engine::Event<bool>::Token focusToken_ = 0;
    float pollTimer_ = 0.0f;
};
