/*
 * Adds each frame's time to the ledger while play counts, and moves through the phases once the
 * limit is used up. OnSingletonAwake loads the limit and the day's record, and CheckClock starts a
 * new record when the local date moves on. Update counts first and then lets FollowTimeUp judge
 * the result, so both work on the same frame. The good-night scene is reached in two ways:
 * SayGoodNight asks for it when the hands are free, and RouteScene puts it in place of a requested
 * play scene.
 */
#include "game/playtime/play_time_manager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "game/menu/menu_scene.h"
#include "game/playtime/good_night_scene.h"
#include "game/playtime/play_day.h"
#include "game/playtime/play_time_settings.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "game/screens/winning_screen_controller.h"

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsMinigameScene(const std::string& name) {
    return name.rfind("Minigame", 0) == 0;
}

bool IsPlayScene(const std::string& name) {
    return name == kMenuSceneName || IsMinigameScene(name);
}

const char* PhaseName(PlayTimeManager::Phase phase) {
    switch (phase) {
        case PlayTimeManager::Phase::Playing:
            return "Playing";
        case PlayTimeManager::Phase::Grace:
            return "Grace";
        case PlayTimeManager::Phase::Overtime:
            return "Overtime";
    }
    return "Playing";
}

// Parts of a second are cut off, not rounded: 125.9 gives "2 min 5 s".
std::string Minutes(double seconds) {
    return std::to_string(static_cast<long long>(std::floor(seconds / 60.0))) + " min " +
           std::to_string(static_cast<long long>(std::fmod(std::max(seconds, 0.0), 60.0))) + " s";
}

}  // namespace

std::string PlayTimeManager::RouteScene(const std::string& requested) {
    PlayTimeManager* self = Instance();
    // Without a manager the request passes through unchanged, so callers need not check for one.
    if (!self || !self->TimeUp() || !IsPlayScene(requested)) return requested;
    engine::Log::Info("Play time is up: " + requested + " gives way to " + kGoodNightSceneName);
    return kGoodNightSceneName;
}

void PlayTimeManager::OnSingletonAwake() {
    engine::Platform& platform = engine::Platform::Get();
    int limit =
        limitOverrideSeconds >= 0 ? limitOverrideSeconds : playtime::LoadLimitMinutes(platform.settings) * 60;
    ledger_.SetLimitSeconds(limit);
    // The stored record has to be in place before CheckClock runs. Otherwise the blank record of
    // day 0 would look outdated, and the new empty day would be saved over the stored one.
    if (std::optional<playtime::DayRecord> record = playtime::LoadDayRecord(platform.settings))
        ledger_.Restore(*record);
    CheckClock();
    // Starting with the time already up is not a fresh time-up, so FollowTimeUp does not log and
    // save it again.
    wasTimeUp_ = ledger_.TimeUp();
    quitToken_ = engine::Runtime::Current().ApplicationQuit().Add([this] { Save(); });
    engine::Log::Info(
        "Play time today: " + Minutes(UsedSeconds()) +
        (LimitOn() ? " of " + Minutes(LimitSeconds() + ledger_.Record().bonusSeconds) : ", no limit"));
}

void PlayTimeManager::OnDestroy() {
    // The handler holds a bare `this`, so it must be gone before the object is.
    if (quitToken_) engine::Runtime::Current().ApplicationQuit().Remove(quitToken_);
    quitToken_ = 0;
}

void PlayTimeManager::CheckClock() {
    clockCheckIn_ = kClockCheckSeconds;
    engine::Platform& platform = engine::Platform::Get();
    if (!platform.clock) return;
    int today = playtime::LocalToday(*platform.clock);
    if (!ledger_.SetToday(today)) return;
    engine::Log::Info("Play time: a new day, " + playtime::DayText(today));
    Save();
}

bool PlayTimeManager::Counting() const {
    engine::Runtime& rt = engine::Runtime::Current();
    if (!rt.Input().InForeground()) return false;
    if (UiManager* ui = UiManager::Instance(); ui && ui->ParentsAreaOpen()) return false;
    SceneChanger* changer = SceneChanger::Instance();
    return changer && changer->CurrentScene() && IsPlayScene(*changer->CurrentScene());
}

void PlayTimeManager::Update() {
    engine::Runtime& rt = engine::Runtime::Current();
    const float dt = rt.DeltaTime();
    clockCheckIn_ -= dt;
    if (clockCheckIn_ <= 0.0f) CheckClock();

    const engine::InputState& input = rt.Input();
    // Any touch or held mouse button sets the calm time back to zero; HandsFree needs a full
    // unbroken second.
    calmSeconds_ = input.TouchCount() > 0 || input.MouseButton() ? 0.0f : calmSeconds_ + dt;

    const bool counting = Counting();
    if (counting) {
        ledger_.Count(dt);
        unsavedSeconds_ += dt;
    }
    // Written every half minute of play, and whenever the app may be left or killed.
    if (unsavedSeconds_ >= kSaveEverySeconds || (wasCounting_ && !counting)) Save();
    wasCounting_ = counting;
    FollowTimeUp(dt, counting);
}

void PlayTimeManager::FollowTimeUp(float dt, bool counting) {
    const bool up = ledger_.TimeUp();
    if (up && !wasTimeUp_) {
        engine::Log::Info("Play time is up after " + Minutes(UsedSeconds()));
        Save();
    }
    wasTimeUp_ = up;
    // Extra time, a looser limit or a new day leads back here, and the next time-up then begins
    // with a full grace period.
    if (!up) {
        phase_ = Phase::Playing;
        return;
    }
    SceneChanger* changer = SceneChanger::Instance();
    // Nothing is requested while another scene is loading.
    if (!changer || !changer->CurrentScene() || changer->SceneLoadingActive()) return;
    const std::string& scene = *changer->CurrentScene();
    if (!IsPlayScene(scene)) return;
    if (IsMinigameScene(scene)) {
        // The minigame being played may be finished; its winning screen then leads to good night.
        if (phase_ == Phase::Playing) {
            phase_ = Phase::Grace;
            graceSeconds_ = 0.0f;
        }
        if (phase_ == Phase::Grace) {
            // Grace is used up by counted play only, so time in the parents' area or with the app
            // in the background does not shorten it.
            if (counting) graceSeconds_ += dt;
            if (graceSeconds_ < kGraceSeconds) return;
            phase_ = Phase::Overtime;
            engine::Log::Info("Play time: the extra two minutes are over");
        }
        WinningScreenController* win = WinningScreenController::Instance();
        // Even in overtime, a winning sequence that has begun is not interrupted.
        if (win && win->SequenceStarted()) return;
    }
    UiManager* ui = UiManager::Instance();
    // On the map this is reached without any grace; from a minigame, only in overtime.
    if (!HandsFree() || (ui && ui->ParentsAreaOpen())) return;
    SayGoodNight();
}

void PlayTimeManager::SayGoodNight() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->GoToScene(kGoodNightSceneName);
}

void PlayTimeManager::ChooseLimitMinutes(int minutes) {
    // Keeps the stored value within the range that LoadLimitMinutes accepts.
    minutes = std::clamp(minutes, 0, playtime::kMaxLimitMinutes);
    // Drops the start-up override, so a manager that wakes later in this run reads the stored
    // choice.
    limitOverrideSeconds = -1;
    ledger_.ChangeLimitSeconds(minutes * 60);
    engine::Platform& platform = engine::Platform::Get();
    playtime::SaveLimitMinutes(platform.settings, minutes);
    Save();
    engine::Log::Info(minutes > 0 ? "Play time: the limit is " + std::to_string(minutes) + " min a day"
                                  : "Play time: no limit");
}

void PlayTimeManager::AddTenMinutes() {
    if (!LimitOn()) return;
    ledger_.Extend(kExtendSeconds);
    Save();
    engine::Log::Info("Play time: ten minutes more, " + Minutes(RemainingSeconds()) + " left");
}

void PlayTimeManager::Save() {
    unsavedSeconds_ = 0.0f;
    playtime::SaveDayRecord(engine::Platform::Get().settings, ledger_.Record());
}

void PlayTimeManager::Describe(nlohmann::json& f) const {
    const playtime::DayRecord& r = ledger_.Record();
    f["day"] = playtime::DayText(r.day);
    f["limitSeconds"] = LimitSeconds();
    f["usedSeconds"] = r.usedSeconds;
    f["addedSeconds"] = r.bonusSeconds;
    f["remainingSeconds"] = LimitOn() ? nlohmann::json(RemainingSeconds()) : nlohmann::json(nullptr);
    f["timeUp"] = TimeUp();
    f["phase"] = PhaseName(phase_);
    if (phase_ == Phase::Grace) f["graceSeconds"] = graceSeconds_;
}
