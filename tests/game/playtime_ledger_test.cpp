// The day's play-time rules without any scene: calendar days, the ledger and the stored settings.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "game/playtime/play_day.h"
#include "game/playtime/play_time_ledger.h"
#include "game/playtime/play_time_settings.h"

using playtime::DayRecord;
using playtime::PlayTimeLedger;

TEST(PlayDay, LocalDayFollowsTheTimeZoneAndDayTextsRoundTrip) {
    using namespace std::chrono;
    // 2025-03-14 23:30 UTC is the 14th in London and already the 15th in Berlin (UTC+1).
    sys_seconds utc = sys_days{2025y / March / 14} + 23h + 30min;
    int london = playtime::DayOf(utc, 0);
    int berlin = playtime::DayOf(utc, 3600);
    EXPECT_EQ(playtime::DayText(london), "2025-03-14");
    EXPECT_EQ(playtime::DayText(berlin), "2025-03-15");
    EXPECT_EQ(playtime::DayText(playtime::DayOf(utc, -24 * 3600)), "2025-03-13");
    EXPECT_EQ(playtime::ParseDayText("2025-03-15"), berlin);
    for (const char* bad : {"2025-02-30", "2025-3-15", "15-03-2025", "2025-03-15x", "", "yesterday"})
        EXPECT_FALSE(playtime::ParseDayText(bad).has_value()) << bad;
}

TEST(PlayTimeLedger, ANewDayOnlyComesWithALaterDate) {
    struct Case {
        const char* what;
        int today;
        bool newDay;
        double usedAfter;
    };
    const int day = 20000;
    for (Case c : {Case{"the same day goes on", day, false, 500.0},
                   Case{"the next day starts at zero", day + 1, true, 0.0},
                   Case{"a clock jumped forward starts a new day", day + 400, true, 0.0},
                   Case{"a clock set back keeps counting on the later day", day - 1, false, 500.0},
                   Case{"far back as well", day - 3000, false, 500.0}}) {
        PlayTimeLedger ledger;
        ledger.SetLimitSeconds(600);
        ledger.Restore({day, 500.0, 120.0});
        EXPECT_EQ(ledger.SetToday(c.today), c.newDay) << c.what;
        EXPECT_EQ(ledger.Record().usedSeconds, c.usedAfter) << c.what;
        EXPECT_EQ(ledger.Record().day, c.newDay ? c.today : day) << c.what;
        EXPECT_EQ(ledger.Record().bonusSeconds, c.newDay ? 0.0 : 120.0) << c.what;
    }
}

TEST(PlayTimeLedger, TenMoreMinutesCountFromNowAndANewLimitDropsThem) {
    PlayTimeLedger ledger;
    EXPECT_FALSE(ledger.TimeUp());  // no limit: never up
    ledger.Count(5000.0);
    EXPECT_FALSE(ledger.TimeUp());
    ledger.SetLimitSeconds(1200);
    EXPECT_TRUE(ledger.TimeUp());
    // 3800 s over: the overrun is forgiven, then ten minutes are left.
    ledger.Extend(600.0);
    EXPECT_DOUBLE_EQ(ledger.RemainingSeconds(), 600.0);
    EXPECT_FALSE(ledger.TimeUp());
    // With time left, ten minutes are added to it.
    ledger.Extend(600.0);
    EXPECT_DOUBLE_EQ(ledger.RemainingSeconds(), 1200.0);
    ledger.ChangeLimitSeconds(1800);
    EXPECT_DOUBLE_EQ(ledger.Record().bonusSeconds, 0.0);
    EXPECT_TRUE(ledger.TimeUp());
}

TEST(PlayTimeSettings, ReadsWhatItWroteAndToleratesOldAndBadValues) {
    engine::Log::SetEcho(false);
    engine::KeyValueStore settings;  // in memory
    // A settings file from before the limit existed: no limit, no record.
    settings.SetInt("sound", 0);
    EXPECT_EQ(playtime::LoadLimitMinutes(settings), 0);
    EXPECT_FALSE(playtime::LoadDayRecord(settings).has_value());

    playtime::SaveLimitMinutes(settings, 45);
    EXPECT_EQ(playtime::LoadLimitMinutes(settings), 45);
    int day = *playtime::ParseDayText("2025-03-14");
    // Played time is stored rounded up and additions rounded down: a restart never gives time.
    playtime::SaveDayRecord(settings, DayRecord{day, 754.2, 600.9});
    EXPECT_EQ(settings.GetString(playtime::kTodayKey), "2025-03-14 755 600");
    std::optional<DayRecord> back = playtime::LoadDayRecord(settings);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->day, day);
    EXPECT_EQ(back->usedSeconds, 755.0);
    EXPECT_EQ(back->bonusSeconds, 600.0);

    for (const char* bad :
         {"2025-03-14", "2025-03-14 -5 0", "2025-13-01 10 0", "2025-03-14 10 0 7", "soon"}) {
        settings.SetString(playtime::kTodayKey, bad);
        EXPECT_FALSE(playtime::LoadDayRecord(settings).has_value()) << bad;
    }
    settings.SetInt(playtime::kTodayKey, 12);  // a number where a text belongs
    EXPECT_FALSE(playtime::LoadDayRecord(settings).has_value());
    for (int bad : {-10, playtime::kMaxLimitMinutes + 1}) {
        settings.SetInt(playtime::kLimitKey, bad);
        EXPECT_EQ(playtime::LoadLimitMinutes(settings), 0) << bad;
    }
    engine::Log::SetEcho(true);
}
