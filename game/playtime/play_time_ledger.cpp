/*
 * Keeps the day's sums from which the time left is worked out: limit plus additions minus play.
 */
#include "game/playtime/play_time_ledger.h"

#include <algorithm>

namespace playtime {

bool PlayTimeLedger::SetToday(int today) {
    if (today <= record_.day) return false;
    record_ = DayRecord{today, 0.0, 0.0};
    return true;
}

void PlayTimeLedger::Count(double seconds) {
    if (seconds > 0.0) record_.usedSeconds += seconds;
}

void PlayTimeLedger::SetLimitSeconds(int seconds) {
    limitSeconds_ = std::max(seconds, 0);
}

void PlayTimeLedger::ChangeLimitSeconds(int seconds) {
    SetLimitSeconds(seconds);
    record_.bonusSeconds = 0.0;
}

double PlayTimeLedger::RemainingSeconds() const {
    return limitSeconds_ + record_.bonusSeconds - record_.usedSeconds;
}

void PlayTimeLedger::Extend(double seconds) {
    // With a limit of 600 and 700 used, the overrun is 100; extending by 600 adds 700, which
    // leaves exactly 600.
    double overrun = -std::min(RemainingSeconds(), 0.0);
    record_.bonusSeconds += overrun + seconds;
}

}  // namespace playtime
