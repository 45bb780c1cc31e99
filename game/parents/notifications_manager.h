#pragma once

#include "engine/core/object.h"
#include "game/parents/notifications_configuration.h"

// Starts the reminders once per app start: adds the platform's scheduler to its object and
// hands it the configuration.
class NotificationsManager : public engine::Component {
  public:
    NotificationsConfiguration notificationsConfiguration;

  protected:
    void Awake() override;
};
