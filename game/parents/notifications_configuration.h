#pragma once

#include <array>
#include <string>
#include <vector>

struct NotificationMessage {
    std::string title;
    std::string message;
};

struct DefaultNotificationMessages {
    static const std::vector<NotificationMessage>& NotificationMessages();
};

// The reminders: days after a start (no more entries than there are messages) and the messages
// they are drawn from.
struct NotificationsConfiguration {
    std::vector<int> showAfterDaysSchedule{1, 2, 7, 14, 21, 31};
    std::vector<NotificationMessage> notificationMessages =
        DefaultNotificationMessages::NotificationMessages();
};
