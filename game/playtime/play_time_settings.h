#pragma once

#include <array>
#include <optional>

#include "game/playtime/play_time_ledger.h"

namespace engine {
class KeyValueStore;
}

namespace playtime {

// Player settings of the play-time limit. A settings file from before the limit existed has
// neither key: no limit, and today starts at zero.
inline constexpr const char* kLimitKey = "playTimeLimit";  // minutes a day, 0 = no limit
inline constexpr const char* kTodayKey = "playTimeToday";  // "YYYY-MM-DD used added", whole seconds
// What the parents' area offers.
inline constexpr std::array<int, 6> kLimitChoices{0, 10, 20, 30, 45, 60};
inline constexpr int kMaxLimitMinutes = 24 * 60;

// A stored value outside 0..kMaxLimitMinutes is logged and read as no limit.
int LoadLimitMinutes(const engine::KeyValueStore& settings);
void SaveLimitMinutes(engine::KeyValueStore& settings, int minutes);

// Nothing when the key is missing; a value that cannot be read is logged and gives nothing.
std::optional<DayRecord> LoadDayRecord(const engine::KeyValueStore& settings);
void SaveDayRecord(engine::KeyValueStore& settings, const DayRecord& record);

}  // namespace playtime
