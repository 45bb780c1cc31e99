#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/parents/crosspromo_configuration.h"

// Picks the next promoted app, skipping this one, and decides once whether the date allows
// showing the cross-promotion at all.
class CrosspromoService {
  public:
    CrosspromoService(const CrosspromoConfiguration& configuration, std::string currentAppIdentifier);

    // The next item of the rotation that is not this app (null when there is none). The rotation
    // index is shared by every service and kept for the whole run.
    const CrosspromoItemData* GetNextCrosspromoItemData();
    bool CanShowCrosspromo() const { return isShowShowDateValid_; }
    // True when no date is set, when the date does not read as "dd.MM.yyyy", or when the local time
    // now is past the start of that day.
    bool ValidateShowDate() const;

    static int ItemIndex() { return itemIndex_; }
    static void ResetItemIndex() { itemIndex_ = 0; }

    struct Date {
        int year, month, day;
    };
    // Reads exactly "dd.MM.yyyy" (digits only; a real calendar day).
    static std::optional<Date> ParseDate(const std::string& text);
    // Whether `localNow` (seconds since the epoch, in local time) is later than 00:00 of `date`.
    static bool IsAfterStartOfDay(Date date, long long localNowSeconds);

  private:
    CrosspromoConfiguration configuration_;
    std::string currentAppIdentifier_;
    bool isShowShowDateValid_ = true;
    static inline int itemIndex_ = 0;
};
