/*
 * Supplies the default reminder texts from one list built on first use and kept until the program
 * ends. Configurations copy it, so editing one leaves the others unchanged. Seven entries cover
 * the six default days.
 */
#include "game/parents/notifications_configuration.h"

const std::vector<NotificationMessage>& DefaultNotificationMessages::NotificationMessages() {
    static const std::vector<NotificationMessage> messages{
        {"Learning games", "Time to learn and have some fun"},
        {"Games for kids", "Practice colors and shapes"},
        {"Games for toddlers", "Count to three and have fun"},
        {"Baby games", "Sort colors and match shapes"},
        {"Educational games", "Time to learn and have some fun"},
        {"Sorting games", "Learn to sort numbers and shapes"},
        {"Number games", "Boost your cognitive abilities"},
    };
    return messages;
}
