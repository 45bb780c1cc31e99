#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/parents/notifications_configuration.h"

// What a platform's reminder scheduler offers; its channel names follow the app's identifier.
class NotificationManagerPlatformBase : public engine::Component {
  public:
    static constexpr const char* kChannelSuffix = ".NotificationsChannel";

    virtual void Init(const NotificationsConfiguration& currentNotificationsConfiguration) = 0;

    const std::string& DefaultChannelId() const { return defaultChannelId_; }
    const std::string& DefaultChannelIdKey() const { return defaultChannelIdKey_; }

  protected:
    void Awake() override { EnsureChannelIds(); }
    // Fills the channel id and its setting key from the app's identifier (once).
    void EnsureChannelIds();

    std::string defaultChannelId_;
    std::string defaultChannelIdKey_;
};
