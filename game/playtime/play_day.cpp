/*
 * Converts between instants, local day numbers and date text, using the chrono calendar types for
 * the arithmetic.
 */
#include "game/playtime/play_day.h"

#include <charconv>
#include <cstdio>

#include "engine/platform/platform.h"

namespace playtime {

namespace {

// Succeeds only if exactly `digits` characters were used up, so "1x" fails. The caller must make
// sure that the text is long enough.
std::optional<int> ReadNumber(std::string_view text, std::size_t from, std::size_t digits) {
    int value = 0;
    const char* first = text.data() + from;
    auto [end, ec] = std::from_chars(first, first + digits, value);
    if (ec != std::errc() || end != first + digits) return std::nullopt;
    return value;
}

}  // namespace

int DayOf(std::chrono::system_clock::time_point utc, long localOffsetSeconds) {
    using namespace std::chrono;
    // The offset is added before cutting to days: 23:30 UTC on day 0 with an offset of 7200 s is
    // 91800 s, which is day 1.
    auto local = time_point_cast<seconds>(utc) + seconds(localOffsetSeconds);
    return static_cast<int>(floor<days>(local).time_since_epoch().count());
}

int LocalToday(const engine::Clock& clock) {
    auto now = clock.NowUtc();
    return DayOf(now, clock.LocalOffsetSeconds(now));
}

std::string DayText(int day) {
    using namespace std::chrono;
    year_month_day date{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<int> ParseDayText(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto y = ReadNumber(text, 0, 4);
    auto m = ReadNumber(text, 5, 2);
    auto d = ReadNumber(text, 8, 2);
    if (!y || !m || !d) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Catches numbers that parse but name no date, such as 2023-02-30.
    if (!date.ok()) return std::nullopt;
    return static_cast<int>(sys_days{date}.time_since_epoch().count());
}

}  // namespace playtime
