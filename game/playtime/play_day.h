#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Clock;
}

namespace playtime {

// Local calendar days as a count from 1970-01-01 (day 0), so that "later" is a plain comparison.
int DayOf(std::chrono::system_clock::time_point utc, long localOffsetSeconds);
int LocalToday(const engine::Clock& clock);

// "YYYY-MM-DD", and back; nothing for text that is not a real date.
std::string DayText(int day);
std::optional<int> ParseDayText(std::string_view text);

}  // namespace playtime
