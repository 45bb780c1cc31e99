/*
 * Drives a whole random run, one frame of input per Tick, with Checked called after the game has
 * run that frame. The phases go from start-up through the random events, shared out over a list of
 * scenes, to a short rest and then an autoplay that proves the game can still be played. A new
 * event is planned only when the queue of frames is empty, so its targets and finger state match
 * what the game has already seen. Scene changes take many frames, so OpenScene is asked again on
 * later ticks until the scene is there. Broken rules are counted and printed but do not stop the
 * run.
 */
#include "game/monkey/monkey.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/app/minigame_type.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/parents/child_lock_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

namespace monkey {

namespace {
// Random play that stays this many events away from its scene is taken back to it.
constexpr long long kEventsAwayBeforeReturning = 60;
// Game time allowed for a scene to open, and for the autoplay check after the run.
constexpr double kSceneOpenSeconds = 15.0;
constexpr double kAutoplaySeconds = 400.0;

bool IsMinigame(const std::string& s) {
    return s.rfind("Minigame", 0) == 0;
}
}  // namespace

// `gestures_` takes its seed from the member because the parameter has been moved from by then;
// this needs `options_` to be declared before `gestures_` in the class.
Monkey::Monkey(std::ostream& out, MonkeyOptions options)
    : out_(out), options_(std::move(options)), gestures_(options_.seed) {
    if (options_.startScene.empty()) {
        scenes_.push_back("Menu");
        for (MinigameType t : MapIconsArrangement::IconsOrder()) scenes_.push_back(SceneNameOf(t));
    } else {
        scenes_.push_back(options_.startScene);
    }
    segmentEnd_ = options_.events / static_cast<long long>(scenes_.size());
    if (scenes_.size() == 1) segmentEnd_ = options_.events;
}

Monkey::~Monkey() = default;

// Empty while a scene is loading or before there is one, so callers read an empty name as
// "changing".
std::string Monkey::CurrentScene() const {
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer || changer->SceneLoadingActive() || !changer->CurrentScene()) return {};
    return *changer->CurrentScene();
}

// Returns true only once the scene is current. The first call makes the request, and later calls
// wait for it and watch the time; asking for another scene drops the old request. A missing scene
// changer or an unknown scene ends the run, while a timeout is reported and the request made again
// on the next call.
bool Monkey::OpenScene(const std::string& scene) {
    if (CurrentScene() == scene) {
        sceneRequested_ = false;
        return true;
    }
    if (requestedScene_ != scene) sceneRequested_ = false;
    engine::Runtime& rt = engine::Runtime::Current();
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer) {
        Break("there is no scene changer to open " + scene);
        phase_ = Phase::Done;
        return false;
    }
    if (!sceneRequested_) {
        if (!rt.IsSceneRegistered(scene)) {
            Break("there is no scene named " + scene);
            phase_ = Phase::Done;
            return false;
        }
        if (changer->SceneLoadingActive()) return false;
        // As a tap on the scene's map icon would: the icon's map position first (it picks the song).
        if (IsMinigame(scene)) {
            // Skips the 8 letters of "Minigame" and counts from zero: "Minigame07" gives 7 - 1 =
            // 6.
            int type = std::atoi(scene.c_str() + 8) - 1;
            BackgroundSongsArrangement::MinigameIconIndex =
                MapIconsArrangement::PositionOf(static_cast<MinigameType>(type));
        }
        changer->GoToScene(scene);
        sceneRequested_ = true;
        requestedScene_ = scene;
        requestTime_ = rt.Time();
        return false;
    }
    if (rt.Time() - requestTime_ > kSceneOpenSeconds) {
        Break("the scene " + scene + " did not open within " +
              std::to_string(static_cast<int>(kSceneOpenSeconds)) + " s");
        sceneRequested_ = false;  // asked again
    }
    return false;
}

// Every break is counted, but only the first `maxBreaksPrinted` are written. Each line is flushed
// at once so that it survives a crash later in the run.
void Monkey::Break(const std::string& text) {
    ++breaks_;
    if (breaks_ > options_.maxBreaksPrinted) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::string scene = CurrentScene();
    out_ << "monkey: break at frame " << rt.FrameCount() << " (" << std::fixed << std::setprecision(2)
         << rt.Time() << " s) in " << (scene.empty() ? std::string("a scene change") : scene) << ": " << text
         << "; the event before it: " << lastEvent_ << "\n"
         << std::flush;
}

void Monkey::NextEvent() {
    const std::string& target = scenes_[segment_];
    std::string scene = CurrentScene();
    if (scene.empty()) {
        // This frame is not counted as an event, so a slow scene change does not use up a scene's
        // share.
        plan_.push_back(FrameInput{});  // a scene is changing: its cover takes every touch anyway
        return;
    }
    // Counts events in a row spent in another scene. On the 61st the fingers are lifted and the
    // target scene is requested; until it opens, each call yields at least one frame and makes no
    // event.
    eventsAway_ = scene == target ? 0 : eventsAway_ + 1;
    if (eventsAway_ > kEventsAwayBeforeReturning) {
        gestures_.LiftAll(plan_);
        if (!OpenScene(target)) {
            if (plan_.empty()) plan_.push_back(FrameInput{});
            return;
        }
        eventsAway_ = 0;
    }
    gestures_.MakeEvent(plan_, lastEvent_);
    if (plan_.empty()) plan_.push_back(FrameInput{});
    ++eventsRun_;
    ++eventsByScene_[scene];
}

const FrameInput& Monkey::Tick() {
    frame_ = FrameInput{};
    // Random play may reach the requested scene without another OpenScene call. Left set, the flag
    // would make a later request for the same scene look pending since the old time, and it would
    // be reported as late.
    if (sceneRequested_ && CurrentScene() == requestedScene_) sceneRequested_ = false;
    if (phase_ == Phase::Autoplay) {
        TickAutoplay();
        return frame_;
    }
    if (plan_.empty()) {
        switch (phase_) {
            case Phase::StartUp:
                // The normal start-up first, then the first scene of the list.
                if (!CurrentScene().empty() && OpenScene(scenes_[segment_])) {
                    phase_ = options_.events > 0 ? Phase::Events : Phase::Settle;
                }
                break;
            case Phase::Events:
                if (eventsRun_ >= segmentEnd_) {
                    if (segment_ + 1 >= scenes_.size() || eventsRun_ >= options_.events) {
                        phase_ = Phase::Settle;
                        break;
                    }
                    ++segment_;
                    // Multiplying before dividing spreads the remainder: 1000 events over 16
                    // scenes end the first share at 62 and the second at 125. The last share ends
                    // at the full count.
                    segmentEnd_ = segment_ + 1 == scenes_.size()
                                      ? options_.events
                                      : options_.events * static_cast<long long>(segment_ + 1) /
                                            static_cast<long long>(scenes_.size());
                    eventsAway_ = 0;
                    gestures_.LiftAll(plan_);
                }
                // `eventsAway_` above 0 means play has wandered off, and NextEvent decides when to
                // return. LiftAll updates the finger table at once, so this condition can hold in
                // the same Tick in which the lifting frame is planned.
                if (phase_ == Phase::Events && CurrentScene() != scenes_[segment_] && eventsAway_ == 0 &&
                    !gestures_.AnyFingerDown()) {
                    // The start of a scene's share: open it.
                    if (!OpenScene(scenes_[segment_])) break;
                }
                NextEvent();
                break;
            case Phase::Settle:
                if (!settled_) {
                    // Every finger lifts, then a second of rest before the grown-up takes over.
                    settled_ = true;
                    gestures_.LiftAll(plan_);
                    FrameInput rest;
                    rest.repeat = 60;
                    plan_.push_back(rest);
                    break;
                }
                // StartAutoplay writes the screen size straight into `frame_`, so it is returned
                // here without going through the plan.
                StartAutoplay();
                return frame_;
            case Phase::Autoplay:
            case Phase::Done:
                break;
        }
    }
    if (plan_.empty()) return frame_;
    FrameInput& next = plan_.front();
    // A wait of 8 gives seven empty frames here while its count falls to 1, and the planned frame
    // itself goes out as the eighth.
    if (next.repeat > 1) {
        // A wait: one empty frame now, the rest later.
        --next.repeat;
        frame_.repeat = 1;
        return frame_;
    }
    frame_ = std::move(next);
    plan_.pop_front();
    return frame_;
}

// Must be called once per frame, since both the summary and the settle time count these calls.
void Monkey::Checked() {
    ++frames_;
    for (const std::string& text : invariants_.Check()) Break(text);
}

void Monkey::StartAutoplay() {
    engine::Runtime& rt = engine::Runtime::Current();
    // A grown-up takes over: the first screen size again, the lock closed if the child left it open.
    frame_.width = options_.width;
    frame_.height = options_.height;
    // A lock left open would otherwise still be up when the autoplay starts.
    if (UiManager* ui = UiManager::Instance()) {
        if (ChildLockComponent* lock = ui->GetChildLockComponent(); lock && lock->Object().ActiveSelf())
            lock->Object().SetActive(false);
    }
    autoplayScene_ = CurrentScene();
    autoplayStart_ = rt.Time();
    autoplay_ = std::make_unique<autoplay::AutoplayDriver>(out_);
    autoplay_->sceneTimeout = kAutoplaySeconds;
    phase_ = Phase::Autoplay;
}

void Monkey::TickAutoplay() {
    engine::Runtime& rt = engine::Runtime::Current();
    std::string scene = CurrentScene();
    if (autoplayScene_.empty()) autoplayScene_ = scene;  // the run ended during a scene change
    bool done = false;
    if (!autoplayScene_.empty()) {
        // A minigame must be completed; any other scene passes as soon as play has moved on to a
        // minigame.
        if (IsMinigame(autoplayScene_)) {
            const auto& completed = autoplay_->Completed();
            done = std::find(completed.begin(), completed.end(), autoplayScene_) != completed.end();
        } else {
            done = IsMinigame(scene);  // the map leads on to a minigame
        }
    }
    if (done) {
        out_ << "monkey: autoplay " << (IsMinigame(autoplayScene_) ? "completed " : "left ") << autoplayScene_
             << " after the run\n";
        PrintSummary();
        phase_ = Phase::Done;
        return;
    }
    // Tested after `done`, so a success in the very tick in which the driver finishes or time runs
    // out still counts.
    if (autoplay_->Finished() || rt.Time() - autoplayStart_ > kAutoplaySeconds) {
        Break("autoplay could not " + std::string(IsMinigame(autoplayScene_) ? "complete " : "leave ") +
              (autoplayScene_.empty() ? std::string("the scene") : autoplayScene_) + " after the run");
        PrintSummary();
        phase_ = Phase::Done;
        return;
    }
    for (const autoplay::TouchEvent& e : autoplay_->Tick()) {
        FingerAction a;
        a.finger = e.finger;
        a.screen = e.screen;
        a.kind = e.kind == autoplay::TouchEvent::Kind::Down   ? FingerAction::Kind::Down
                 : e.kind == autoplay::TouchEvent::Kind::Move ? FingerAction::Kind::Move
                                                              : FingerAction::Kind::Up;
        frame_.fingers.push_back(a);
    }
}

void Monkey::PrintSummary() {
    engine::Runtime& rt = engine::Runtime::Current();
    out_ << "monkey: " << eventsRun_ << " events, seed " << options_.seed << ", " << eventsByScene_.size()
         << " scenes visited:";
    for (const auto& [scene, count] : eventsByScene_) out_ << " " << scene << " " << count;
    out_ << "\n"
         << "monkey: " << frames_ << " frames, " << std::fixed << std::setprecision(1) << rt.Time()
         << " s of game time; child lock opened " << invariants_.LockOpenings() << " times, "
         << invariants_.LockAnswers() << " two-digit answers, " << invariants_.LockSolves() << " solved; "
         << invariants_.ItemsChecked() << " item rests checked\n"
         << "monkey: " << breaks_ << " invariant break" << (breaks_ == 1 ? "" : "s") << "\n"
         << std::flush;
}

}  // namespace monkey
