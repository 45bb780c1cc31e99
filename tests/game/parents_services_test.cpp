/*
 * Checks cross-promotion, the version line, reminders, desktop notifications and review requests
 * against time and services that the tests control. The fixtures put a fixed clock or recording
 * services into engine::Platform before a scene is loaded, so its components work with them, and
 * the tests then read back the recorded calls. Time moves only when a test changes the clock's utc
 * value. The desktop notification tests build their service directly over a file in a temporary
 * directory and alter the process-wide PATH while they run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "backends/posix/notify_send_display.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/review_service.h"
#include "engine/ui/text.h"
#include "game/parents/application_version_component.h"
#include "game/parents/crosspromo_panel_component.h"
#include "game/parents/crosspromo_service.h"
#include "game/parents/crosspromo_top_component.h"
#include "game/parents/in_app_rate_me.h"
#include "game/parents/notification_manager_android.h"
#include "game/parents/notifications_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/temp_dir.h"

namespace {

using namespace std::chrono;

// A wall clock standing still at a chosen local time (UTC + offset).
class FixedClock : public engine::Clock {
  public:
    system_clock::time_point utc;
    // Seconds added to UTC to get local time; LocalToUtc subtracts the same number.
    long offset = 0;
    system_clock::time_point NowUtc() const override { return utc; }
    // The argument is ignored, so the offset is the same on any date. With no daylight-saving
    // jump, adding whole days keeps the local hour.
    long LocalOffsetSeconds(system_clock::time_point) const override { return offset; }
};

// Counts the local date and time as if it were UTC, then takes the offset off. With an offset of
// 3600, 1 June 00:01 local becomes 31 May 23:01 UTC.
system_clock::time_point LocalToUtc(year_month_day day, hours h, minutes m, long offset) {
    return system_clock::time_point(sys_days(day).time_since_epoch() + h + m - seconds(offset));
}

class ServicesTest : public GameFixture {
  protected:
    ServicesTest() {
        clock = std::make_shared<FixedClock>();
        // One hour ahead of UTC makes the local and the UTC day differ just after midnight, so
        // code that takes the day from UTC gives itself away in the date test.
        clock->offset = 3600;
        engine::Platform::Get().clock = clock;
        engine::Platform::Get().app.identifier = "org.example.playmap";
        // The index outlives a single service. Without the reset the first item shown would depend
        // on the tests run earlier in the process.
        CrosspromoService::ResetItemIndex();
    }
    // Uses the offset as it is now, so a different offset has to be set before this call.
    void SetLocalNow(year_month_day day, hours h, minutes m = minutes(0)) {
        clock->utc = LocalToUtc(day, h, m, clock->offset);
    }
    // The same object sits in engine::Platform, so changing it here changes the time that running
    // components read.
    std::shared_ptr<FixedClock> clock;
};

// Passing this app's own package name as the middle one gives a list with an entry to skip; any
// other name leaves three entries to show.
CrosspromoConfiguration ThreeApps(const std::string& middle) {
    CrosspromoConfiguration c;
    c.CrosspromoItems = {{"app.a", "", "https://play.example.org/a", nullptr},
                         {middle, "", "https://play.example.org/b", nullptr},
                         {"app.c", "", "https://play.example.org/c", nullptr}};
    return c;
}

// Four calls go round the list twice: app.a, past the own entry to app.c, then back to app.a and
// app.c.
TEST_F(ServicesTest, RotationSkipsThisApp) {
    CrosspromoService service(ThreeApps("org.example.playmap"), "org.example.playmap");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(service.GetNextCrosspromoItemData()->PackageName);
    EXPECT_EQ(shown, (std::vector<std::string>{"app.a", "app.c", "app.a", "app.c"}));
    // The index is shared: a second service goes on where the first stopped.
    CrosspromoService other(ThreeApps("org.example.playmap"), "org.example.playmap");
    EXPECT_EQ(other.GetNextCrosspromoItemData()->PackageName, "app.a");
    // A list holding only this app has nothing to show.
    CrosspromoConfiguration self;
    // The search has to end even when no entry qualifies, and the answer is then a null pointer
    // that callers must check for.
    self.CrosspromoItems = {{"org.example.playmap", "", "x", nullptr}};
    EXPECT_EQ(CrosspromoService(self, "org.example.playmap").GetNextCrosspromoItemData(), nullptr);
}

TEST(CrosspromoDate, ReadsOnlyTheExactDayMonthYearForm) {
    struct Case {
        const char* text;
        bool reads;
    };
    // Beyond the two-digit form, the day must exist: 29.02.2031 fails because 2031 is not a leap
    // year. A fifth year digit is refused rather than cut off.
    for (Case c : {Case{"01.06.2030", true}, Case{"31.12.1999", true}, Case{"1.06.2030", false},
                   Case{"01/06/2030", false}, Case{"32.01.2030", false}, Case{"29.02.2031", false},
                   Case{"01.06.20301", false}, Case{"", false}, Case{"ab.cd.efgh", false}}) {
        EXPECT_EQ(CrosspromoService::ParseDate(c.text).has_value(), c.reads) << c.text;
    }
}

TEST_F(ServicesTest, DateTestHoldsThePanelBackUntilTheDayStarts) {
    CrosspromoConfiguration c = ThreeApps("app.b");
    c.ShowCrosspromoVisibleAfterDate = true;
    c.CrosspromoVisibleDate = "01.06.2030";
    struct Case {
        year_month_day day;
        hours h;
        minutes m;
        bool shows;
    };
    // 00:01 on 1 June is still 31 May in UTC, so that row passes only when the local day is used.
    // The last two rows need the year to count first: January 2031 is later despite its smaller
    // month, and 1 June 2025 is earlier despite the same day and month.
    const Case cases[] = {
        {2030y / May / 31, hours(23), minutes(59), false},
        {2030y / June / 1, hours(0), minutes(1), true},
        {2031y / January / 1, hours(12), minutes(0), true},
        {2025y / June / 1, hours(12), minutes(0), false},
    };
    for (const Case& k : cases) {
        SetLocalNow(k.day, k.h, k.m);
        EXPECT_EQ(CrosspromoService(c, "org.example.playmap").CanShowCrosspromo(), k.shows);
    }
    // Unreadable date: the panel shows; no date test: it shows.
    c.CrosspromoVisibleDate = "June 2030";
    // The clock still stands in June 2025 from the last case, so this answer comes from the
    // unreadable text and not from a day that has been reached.
    EXPECT_TRUE(CrosspromoService(c, "x").CanShowCrosspromo());
    c.ShowCrosspromoVisibleAfterDate = false;
    // A date far ahead shows that the flag alone turns the test off.
    c.CrosspromoVisibleDate = "01.06.2999";
    EXPECT_TRUE(CrosspromoService(c, "x").CanShowCrosspromo());
}

TEST_F(ServicesTest, PanelDecidesTheDateOnceAndIgnoresShowsBeforeIt) {
    SetLocalNow(2030y / May / 31, hours(23), minutes(59));
    CrosspromoPanelComponent* panel = nullptr;
    CrosspromoTopComponent* top = nullptr;
    // The builder fills the local pointers through references when LoadSceneNow runs it, so they
    // are null until then.
    rt.RegisterScene("S", [&](engine::Scene&) {
        engine::SceneObject* obj = rt.CreateObject("Panel");
        top = rt.CreateObject("Top", obj)->AddComponent<CrosspromoTopComponent>();
        panel = obj->AddComponent<CrosspromoPanelComponent>();
        auto c = std::make_shared<CrosspromoConfiguration>(ThreeApps("app.b"));
        c->ShowCrosspromoVisibleAfterDate = true;
        c->CrosspromoVisibleDate = "01.06.2030";
        panel->crosspromoConfiguration = c;
        panel->crosspromoTopComponent = top;
    });
    rt.LoadSceneNow("S");
    SetLocalNow(2030y / June / 2, hours(10));  // the run crosses the day: still decided "no"
    panel->SetCrosspromoTopVisible(true, false);
    EXPECT_FALSE(panel->IsCrosspromoVisible());
    // The ignored show must not use up an item, or the rotation would pass over an app nobody saw.
    EXPECT_EQ(CrosspromoService::ItemIndex(), 0);
    EXPECT_TRUE(top->CurrentItem().PackageName.empty());
}

// A device clock set to 2021 must not print that year but 2022, while 2025 is printed as it is.
TEST_F(ServicesTest, VersionLineUsesTheDeviceYear) {
    for (auto [year, expected] : {std::pair{2021, "2022"}, std::pair{2025, "2025"}}) {
        SetLocalNow(std::chrono::year(year) / March / 1, hours(12));
        engine::Text* text = nullptr;
        // Each pass registers "V" again with a builder bound to its own `text`. The load has to
        // run the newest builder, as the variable of the pass before is gone.
        rt.RegisterScene("V", [&](engine::Scene&) {
            engine::SceneObject* obj = rt.CreateObject("Version");
            text = obj->AddComponent<engine::Text>();
            obj->AddComponent<ApplicationVersionComponent>()->targetText = text;
        });
        engine::Platform::Get().app.version = "2.1";
        rt.LoadSceneNow("V");
        EXPECT_EQ(text->text, std::string("ver. 2.1 ") + expected);
    }
}

// --- notifications ---

class NotificationsTest : public ServicesTest {
  protected:
    NotificationsTest() {
        service = std::make_shared<engine::RecordingNotificationService>();
        engine::Platform::Get().notifications = service;
        // Only registered here: a test sets the clock and the permission answer first, and
        // StartApp then loads the scene.
        rt.RegisterScene("Start", [this](engine::Scene&) {
            rt.CreateObject("Notifications")->AddComponent<NotificationsManager>();
        });
    }
    // One app start: the manager is created, then a few frames for the permission answer.
    void StartApp() {
        // Clears just the call log. The scheduled reminders and the stored settings carry over,
        // which lets a second StartApp act as a later launch of the same installation.
        service->calls.clear();
        rt.LoadSceneNow("Start");
        Frames(3);
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (auto& c : service->calls) names.push_back(c["call"]);
        return names;
    }
    std::shared_ptr<engine::RecordingNotificationService> service;
};

TEST_F(NotificationsTest, SixRemindersOnFixedDaysFromSixDistinctMessages) {
    SetLocalNow(2026y / March / 1, hours(18));
    // The clock stands still during StartApp, so fire times can be compared exactly with this
    // moment.
    const auto start = clock->utc;
    StartApp();
    // The order matters: nothing happens before the permission, the channel exists before the
    // first send, and CancelAll comes ahead of the sends so that it cannot remove the new
    // reminders.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"RequestPermission", "RegisterChannel", "CancelAll",
                                                     "Send", "Send", "Send", "Send", "Send", "Send"}));
    EXPECT_EQ(service->calls[1]["id"], "org.example.playmap.NotificationsChannel");
    EXPECT_EQ(service->calls[1]["name"], "Game notifications");
    EXPECT_EQ(service->calls[1]["description"], "General notifications");
    EXPECT_EQ(service->calls[1]["importance"], 3);
    // This stored key goes with the second start below, where the channel is not registered again.
    EXPECT_EQ(engine::Platform::Get().settings.GetString("org.example.playmap.NotificationsChannel.Key"),
              "org.example.playmap.NotificationsChannel");

    // Days after the start. From 1 March, 7 days lead to 8 March and 31 days to 1 April, since
    // March has 31 days.
    const int days[] = {1, 2, 7, 14, 21, 31};
    const year_month_day expectedDays[] = {2026y / March / 2,  2026y / March / 3,  2026y / March / 8,
                                           2026y / March / 15, 2026y / March / 22, 2026y / April / 1};
    ASSERT_EQ(service->scheduled.size(), 6u);
    // A set of title and text pairs reaches six entries only if no message is used twice.
    std::set<std::pair<std::string, std::string>> messages;
    for (int i = 0; i < 6; ++i) {
        const engine::LocalNotification& n = service->scheduled[i];
        EXPECT_EQ(n.fireTime, start + hours(24 * days[i]));
        // Shifted by the offset so that floor gives local midnight: 17:00 UTC plus 3600 seconds is
        // the 18:00 checked below.
        auto local = n.fireTime + seconds(clock->offset);
        EXPECT_EQ(year_month_day(floor<std::chrono::days>(local)), expectedDays[i]);
        EXPECT_EQ(hh_mm_ss(local - floor<std::chrono::days>(local)).hours(), hours(18));
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_large");
        // The first three calls are permission, channel and cancel, so send number i is at 3 + i.
        EXPECT_EQ(service->calls[3 + i]["channel"], "org.example.playmap.NotificationsChannel");
        messages.insert({n.title, n.text});
    }
    EXPECT_EQ(messages.size(), 6u);

    // Three days later: the old six are cancelled, six new ones count from the new start and the
    // channel is not registered again.
    SetLocalNow(2026y / March / 4, hours(9));
    StartApp();
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"RequestPermission", "CancelAll", "Send", "Send", "Send",
                                                     "Send", "Send", "Send"}));
    // Six and not twelve: the reminders of the first start are gone.
    ASSERT_EQ(service->scheduled.size(), 6u);
    EXPECT_EQ(service->scheduled[0].fireTime, clock->utc + hours(24));

    // Back in the foreground: the shown ones are cleared, the scheduled ones stay.
    engine::InputFrame focus;
    focus.focusRegained = true;
    rt.Frame(1.0 / 60, focus);
    EXPECT_EQ(service->calls.back()["call"], "CancelDisplayed");
    EXPECT_EQ(service->scheduled.size(), 6u);
}

TEST_F(NotificationsTest, DeniedPermissionSchedulesAndCancelsNothing) {
    service->answer = engine::NotificationPermission::Denied;
    // Polled once a frame, the answer is still pending after StartApp's three frames. The ten
    // further frames let the denial arrive, and the call list must stay the same.
    service->pendingPolls = 5;
    StartApp();
    EXPECT_EQ(CallNames(), std::vector<std::string>{"RequestPermission"});
    Frames(10);
    EXPECT_EQ(CallNames(), std::vector<std::string>{"RequestPermission"});
    // The scene adds only NotificationsManager, so this component has to come from it.
    auto* manager = rt.FindComponent<NotificationManagerAndroid>();
    EXPECT_FALSE(manager->NotificationAllowed());
    EXPECT_FALSE(manager->Initialized());
}

TEST(DesktopNotifications, KeepsRemindersInAFileAndShowsThemWhenDue) {
    const testutil::TempDir temp("desktop_notifications");
    const std::string dir = temp.String();
    const std::string file = dir + "/notifications.json";
    // getenv may return null, which must not reach std::string. The value is copied because the
    // setenv below can make the returned pointer stale.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.c_str(), 1);  // no notifier here: due reminders are logged
    auto clock = std::make_shared<FixedClock>();
    clock->utc = system_clock::time_point(seconds(1'800'000'000));
    {
        // Nothing polls in this block, so both reminders must have reached the file by the time
        // the service is destroyed.
        engine::DesktopNotificationService service(file, clock);
        service.Send({"Title", "-rf text", clock->utc + hours(24), "icon_small", "icon_large"}, "c");
        service.Send({"Later", "text", clock->utc + hours(48), "", ""}, "c");
    }
    engine::DesktopNotificationService reopened(file, clock,
                                                std::make_shared<posix::NotifySendDisplay>("Playmap"));
    ASSERT_EQ(reopened.Scheduled().size(), 2u);
    EXPECT_EQ(reopened.Scheduled()[0].text, "-rf text");
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is taken out again below before that vector goes
    // away.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    const bool debug = engine::Log::DebugEnabled();
    engine::Log::SetDebugEnabled(true);
    engine::Log::SetEcho(false);
    // 25 hours on, the 24-hour reminder is due and the 48-hour one is not: one line is logged and
    // one reminder remains in the file.
    clock->utc += hours(25);
    reopened.Poll();
    engine::Log::SetDebugEnabled(debug);
    engine::Log::SetEcho(true);
    engine::Log::SetSink(nullptr);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(lines, std::vector<std::string>{"notification: Title - -rf text"});
    EXPECT_EQ(engine::DesktopNotificationService(file, clock).Scheduled().size(), 1u);
    reopened.CancelAll();
    reopened.Poll();  // changes reach the file at the next poll
    EXPECT_TRUE(engine::DesktopNotificationService(file, clock).Scheduled().empty());
}

TEST(DesktopNotifications, ShowsThroughTheNotifierWithItsTextsAsPlainArguments) {
    const testutil::TempDir temp("desktop_notifier");
    const std::string dir = temp.String();
    // A stand-in notifier that writes each argument it receives on a line of its own.
    const std::string notifier = dir + "/notify-send";
    {
        std::ofstream script(notifier);
        // The arguments go to a temporary name that is then renamed, so the .args file appears
        // only when complete and the waiting loop cannot read half of it.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                  "mv \"$0.args.tmp\" \"$0.args\"\n";
    }
    std::filesystem::permissions(notifier, std::filesystem::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test directory comes first so that its notifier is found before an installed one; the
    // system directories stay because the script needs mv.
    setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_EQ(posix::NotifySendDisplay::FindNotifier(), notifier);
    auto clock = std::make_shared<FixedClock>();
    clock->utc = system_clock::time_point(seconds(1'800'000'000));
    {
        engine::DesktopNotificationService service(dir + "/notifications.json", clock,
                                                   std::make_shared<posix::NotifySendDisplay>("Playmap"));
        // The fire time is the present moment, so the first poll shows it. Both texts hold shell
        // syntax that would create a file x or y if a shell read them.
        service.Send({"Time; touch " + dir + "/x", "$(touch " + dir + "/y) --help", clock->utc, "", ""}, "c");
        service.Poll();
        // The notifier runs as a process of its own, so the test waits for its output, at most 400
        // times 10 ms, about four seconds.
        for (int i = 0; i < 400 && !std::filesystem::exists(notifier + ".args"); ++i)
            std::this_thread::sleep_for(milliseconds(10));
    }
    setenv("PATH", path.c_str(), 1);
    std::ifstream in(notifier + ".args");
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // The "--" ends the options, so a text that begins with a dash is taken as text. One line per
    // argument shows that spaces did not split the texts.
    EXPECT_EQ(args, (std::vector<std::string>{"--app-name=Playmap", "--", "Time; touch " + dir + "/x",
                                              "$(touch " + dir + "/y) --help"}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/x"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/y"));
}

// --- in-app review ---

class ReviewTest : public GameFixture {
  protected:
    ReviewTest() {
        reviews = std::make_shared<engine::RecordingReviewService>();
        engine::Platform::Get().reviews = reviews;
        rt.RegisterScene("S", [this](engine::Scene&) {
            rateMe = rt.CreateObject("RateMe");
            rateMe->AddComponent<InAppRateMe>();
            // Switched off while the scene is built, so the first Activate is the first activation
            // that counts.
            rateMe->SetActive(false);
        });
        rt.LoadSceneNow("S");
    }
    // Activates the object once and lets the request complete.
    void Activate() {
        // The request needs frames to complete while the object is active. Switching it off
        // afterwards makes the next SetActive(true) a real change again.
        rateMe->SetActive(true);
        Frames(2);
        rateMe->SetActive(false);
    }
    std::shared_ptr<engine::RecordingReviewService> reviews;
    engine::SceneObject* rateMe = nullptr;
};

TEST_F(ReviewTest, EveryOtherActivationAsksForAReview) {
    engine::KeyValueStore& settings = engine::Platform::Get().settings;
    // The stored counter alternates between 1 and 2, and a request goes out when it becomes 1:
    // activations 1, 3 and 5 give totals of 1, 1, 2, 2, 3.
    const int expectedSetting[] = {1, 2, 1, 2, 1};
    const size_t expectedRequests[] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        Activate();
        EXPECT_EQ(settings.GetInt("inAppRateShown"), expectedSetting[i]) << i;
        EXPECT_EQ(reviews->calls.size(), expectedRequests[i]) << i;  // "store app not found": no launch
    }
    // The counter is persisted: a fresh store over the same file reads it.
    engine::KeyValueStore again;
    // The first store is still open here, so the value must have been written to the file without
    // waiting for it to close.
    again.Open(settings.FilePath());
    EXPECT_EQ(again.GetInt("inAppRateShown"), 1);
}

TEST_F(ReviewTest, ASuccessfulRequestIsLaunched) {
    // Set before the activation, since the launch follows only when the request reports no error.
    reviews->answer = engine::ReviewErrorCode::NoError;
    Activate();
    EXPECT_EQ(reviews->calls, (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow"}));
}

}  // namespace
