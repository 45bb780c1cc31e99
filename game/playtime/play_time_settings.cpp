/*
 * Stores the limit and the day's record in the key-value settings and checks them when they are
 * read back. The record is one line of text with three fields, so SaveDayRecord and LoadDayRecord
 * must agree on their order and on the spaces between them.
 */
#include "game/playtime/play_time_settings.h"

#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/playtime/play_day.h"

namespace playtime {

int LoadLimitMinutes(const engine::KeyValueStore& settings) {
    int minutes = settings.GetInt(kLimitKey, 0);
    if (minutes < 0 || minutes > kMaxLimitMinutes) {
        engine::Log::Warning("Play time: the stored limit " + std::to_string(minutes) +
                             " is not a number of minutes from 0 to " + std::to_string(kMaxLimitMinutes) +
                             "; no limit");
        return 0;
    }
    return minutes;
}

void SaveLimitMinutes(engine::KeyValueStore& settings, int minutes) {
    settings.SetInt(kLimitKey, minutes);
}

std::optional<DayRecord> LoadDayRecord(const engine::KeyValueStore& settings) {
    if (!settings.HasKey(kTodayKey)) return std::nullopt;
    std::string text = settings.GetString(kTodayKey);
    std::istringstream in(text);
    std::string dayText;
    long long used = -1, added = -1;
    std::string rest;
    in >> dayText >> used >> added;
    std::optional<int> day = ParseDayText(dayText);
    // The stream state is tested before looking for more text, because that read fails at the
    // normal end. "2024-05-01 620 0" is accepted; the same text with another word after it is
    // refused.
    if (!in || (in >> rest) || !day || used < 0 || added < 0) {
        engine::Log::Warning("Play time: cannot read \"" + text + "\" under \"" + kTodayKey +
                             "\"; today starts at zero");
        return std::nullopt;
    }
    return DayRecord{*day, static_cast<double>(used), static_cast<double>(added)};
}

void SaveDayRecord(engine::KeyValueStore& settings, const DayRecord& record) {
    // Whole seconds: play rounded up and additions down, so a restart never gives time.
    auto text = [](double s) { return std::to_string(static_cast<long long>(std::max(s, 0.0))); };
    // For example, 90.2 s played and 45.9 s added are stored as 91 and 45. `text` raises negatives
    // to 0, since loading would refuse them.
    settings.SetString(kTodayKey, DayText(record.day) + " " + text(std::ceil(record.usedSeconds)) + " " +
                                      text(std::floor(record.bonusSeconds)));
}

}  // namespace playtime
