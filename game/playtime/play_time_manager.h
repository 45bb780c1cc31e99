#pragma once

#include <string>

#include "engine/core/event.h"
#include "game/app/mono_singleton.h"
#include "game/playtime/play_time_ledger.h"

// The grown-ups' daily play-time limit. Counts play while the app is in front and a play scene
// ("Menu" or a minigame) is shown, but not while the parents' area (child lock or parents menu) is
// open; keeps the count per local calendar day in the player settings. When the time is up, the
// minigame being played may still be finished: once it has been played for two more minutes the
// game waits only for the child's hands to be free. Every scene change to the map or a minigame
// then leads to the good-night scene instead, and the game never cuts into a drag.
class PlayTimeManager : public MonoSingleton<PlayTimeManager> {
  public:
    static constexpr float kGraceSeconds = 120.0f;     // of play after the limit, in a minigame
    static constexpr float kCalmSeconds = 1.0f;        // no finger down for this long: hands free
    static constexpr float kSaveEverySeconds = 30.0f;  // of counted play between two writes
    static constexpr float kClockCheckSeconds = 1.0f;
    static constexpr int kExtendSeconds = 10 * 60;

    // Set before start-up (the --play-limit option): this run's limit in seconds instead of the
    // stored one, until the grown-ups choose a limit. Negative: none.
    static inline int limitOverrideSeconds = -1;

    enum class Phase {
        Playing,   // no limit, or time left
        Grace,     // time is up; the minigame being played may be finished
        Overtime,  // the grace is over: good night as soon as the hands are free
    };

    // The scene a change to `requested` should open: the good-night scene while the time is up
    // and `requested` is the map or a minigame; otherwise `requested` itself.
    static std::string RouteScene(const std::string& requested);

    bool TimeUp() const { return ledger_.TimeUp(); }
    bool LimitOn() const { return ledger_.LimitOn(); }
    int LimitSeconds() const { return ledger_.LimitSeconds(); }
    double UsedSeconds() const { return ledger_.Record().usedSeconds; }
    double RemainingSeconds() const { return ledger_.RemainingSeconds(); }
    // Today's limit with what the grown-ups added.
    double AllowanceSeconds() const { return LimitSeconds() + ledger_.Record().bonusSeconds; }
    Phase CurrentPhase() const { return phase_; }
    const playtime::PlayTimeLedger& Ledger() const { return ledger_; }

    // The grown-ups' choices (stored at once). Minutes: 0 = no limit.
    void ChooseLimitMinutes(int minutes);
    void AddTenMinutes();
    // Writes today's record now.
    void Save();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool Counting() const;
    void CheckClock();
    void FollowTimeUp(float dt, bool counting);
    bool HandsFree() const { return calmSeconds_ >= kCalmSeconds; }
    void SayGoodNight();

    playtime::PlayTimeLedger ledger_;
    Phase phase_ = Phase::Playing;
    float graceSeconds_ = 0.0f;
    float calmSeconds_ = 0.0f;
    float clockCheckIn_ = 0.0f;
    float unsavedSeconds_ = 0.0f;
    bool wasCounting_ = false;
    bool wasTimeUp_ = false;
    engine::Event<>::Token quitToken_ = 0;
};
