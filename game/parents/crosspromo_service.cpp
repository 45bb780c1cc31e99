/*
 * Walks a circular list of promoted apps and holds a date verdict reached at construction. The
 * rotation position is static, so a new service continues where the last one stopped, even over a
 * list of another length. The date path turns text into a calendar day, then compares that day's
 * midnight with the current local time, both as seconds on the same scale.
 */
#include "game/parents/crosspromo_service.h"

#include <chrono>

#include "engine/platform/platform.h"

CrosspromoService::CrosspromoService(const CrosspromoConfiguration& configuration,
                                     std::string currentAppIdentifier)
    : configuration_(configuration), currentAppIdentifier_(std::move(currentAppIdentifier)) {
    // Decided once: a service created before the date keeps refusing after midnight passes, until
    // a new one is constructed.
    isShowShowDateValid_ = ValidateShowDate();
}

// The returned pointer refers to this service's own copy of the list, so it must not be used after
// the service is destroyed.
const CrosspromoItemData* CrosspromoService::GetNextCrosspromoItemData() {
    const auto& items = configuration_.CrosspromoItems;
    const int n = static_cast<int>(items.size());
    if (n == 0) return nullptr;
    // At most one full round: a list holding only this app has nothing to show.
    for (int tries = 0; tries < n; ++tries) {
        // Brings an index left by a longer list into 0..n-1: a stored 5 with n = 3 gives 2. The
        // added n does the same for a negative value.
        int index = ((itemIndex_ % n) + n) % n;
        // Advances before the test, so this app's own entry is stepped over as well. With three
        // items and this app at index 1, successive calls from 0 return items 0, 2, 0.
        itemIndex_ = (index + 1) % n;
        if (items[index].PackageName != currentAppIdentifier_) return &items[index];
    }
    return nullptr;
}

std::optional<CrosspromoService::Date> CrosspromoService::ParseDate(const std::string& text) {
    // The length test comes first because the separator tests and the digit loops read fixed
    // positions up to index 9.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    auto digits = [&](int from, int count, int& out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    Date d{};
    if (!digits(0, 2, d.day) || !digits(3, 2, d.month) || !digits(6, 4, d.year)) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(d.year),
                                    std::chrono::month(static_cast<unsigned>(d.month)),
                                    std::chrono::day(static_cast<unsigned>(d.day))};
    // Digits alone do not make a date: "31.02.2024" gets this far and is rejected here.
    if (!ymd.ok()) return std::nullopt;
    return d;
}

bool CrosspromoService::IsAfterStartOfDay(Date date, long long localNowSeconds) {
    std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                    std::chrono::month(static_cast<unsigned>(date.month)),
                                    std::chrono::day(static_cast<unsigned>(date.day))};
    long long midnight =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::sys_days(ymd).time_since_epoch())
            .count();
    // The comparison is strict: exactly 00:00:00 is still too early, one second later passes.
    return localNowSeconds > midnight;
}

bool CrosspromoService::ValidateShowDate() const {
    if (!configuration_.ShowCrosspromoVisibleAfterDate) return true;
    std::optional<Date> date = ParseDate(configuration_.CrosspromoVisibleDate);
    if (!date) return true;
    const engine::Platform& platform = engine::Platform::Get();
    auto now = platform.clock->NowUtc();
    // The offset moves UTC onto the local clock before the comparison. At 23:30 UTC on 31.12.2023
    // with an offset of 3600, local time is 00:30, so "01.01.2024" already counts as reached.
    long long localNow = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() +
                         platform.clock->LocalOffsetSeconds(now);
    return IsAfterStartOfDay(*date, localNow);
}
