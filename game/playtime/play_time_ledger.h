#pragma once

namespace playtime {

// One local day's play: how long the child has played and how much the grown-ups added on top of
// the day's limit.
struct DayRecord {
    int day = 0;              // local calendar day (see play_day.h)
    double usedSeconds = 0;   // counted play on that day
    double bonusSeconds = 0;  // added through the parents' area on that day
};

// The day's play time against the grown-ups' limit: plain state, no clock or files (the manager
// feeds it the local day and the seconds played, and stores what it holds).
class PlayTimeLedger {
  public:
    void Restore(const DayRecord& record) { record_ = record; }
    const DayRecord& Record() const { return record_; }

    // A day later than the recorded one starts a new day at zero (true is returned). An earlier
    // day (a clock set back) goes on counting on the recorded day, so it never gives the child
    // time beyond that day's limit.
    bool SetToday(int today);

    void Count(double seconds);

    // 0 means no limit.
    void SetLimitSeconds(int seconds);
    // The grown-ups chose a new limit: today's additions are dropped, a new limit is a fresh rule.
    void ChangeLimitSeconds(int seconds);
    int LimitSeconds() const { return limitSeconds_; }
    bool LimitOn() const { return limitSeconds_ > 0; }

    // Left today (negative once over); meaningless while the limit is off.
    double RemainingSeconds() const;
    bool TimeUp() const { return LimitOn() && RemainingSeconds() <= 0.0; }
    // Gives `seconds` more from now on: what was overrun is forgiven first.
    void Extend(double seconds);

  private:
    DayRecord record_;
    int limitSeconds_ = 0;
};

}  // namespace playtime
