/*
 * Drives the game as a state machine that emits at most one finger event per Tick. Each tick first
 * continues a running gesture, then notes a scene change, then checks for a win or a timeout, and
 * only then asks the scene's strategy for another gesture. EnterScene resets the per-scene state
 * and decides whether the run ends there. Once Finish has been called, Tick returns no more events
 * and the exit status stands.
 */
#include "game/autoplay/autoplay_driver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/app/minigame_type.h"
#include "game/playtime/good_night_scene.h"
#include "game/screens/scene_changer.h"
#include "game/screens/winning_screen_controller.h"

namespace autoplay {

namespace {
// Gesture durations are turned into frame counts at 60 frames per second, whereas timeouts and
// settling pauses use the runtime's clock.
constexpr double kFrame = 1.0 / 60.0;
bool IsMinigame(const std::string& s) {
    return s.rfind("Minigame", 0) == 0;
}
}  // namespace

AutoplayDriver::AutoplayDriver(std::ostream& out, std::string startScene)
    : out_(out), startScene_(std::move(startScene)) {
    RegisterGameStrategies();
    events_.reserve(4);
}

// An empty name means that no scene is ready, for instance during loading; Tick then does nothing
// in that frame.
std::string AutoplayDriver::CurrentSceneName() const {
    engine::Runtime& rt = engine::Runtime::Current();
    if (SceneChanger* changer = SceneChanger::Instance()) {
        if (changer->SceneLoadingActive() || !changer->CurrentScene()) return {};
        return *changer->CurrentScene();
    }
    // A scene started on its own, without the long-lived managers.
    engine::Scene* active = rt.ActiveScene();
    return active ? active->Name() : std::string();
}

void AutoplayDriver::Finish(int status) {
    finished_ = true;
    exitStatus_ = status;
}

// Runs once when the scene name changes. The order of the checks matters: the end conditions come
// before the strategy is made, so a run that is over does not fail for want of one.
void AutoplayDriver::EnterScene(const std::string& scene) {
    scene_ = scene;
    sceneStart_ = engine::Runtime::Current().Time();
    reported_ = false;
    gestureActive_ = false;
    waitUntil_ = sceneStart_ + 0.5;  // let the scene settle in
    if (scene == kGoodNightSceneName) {
        // The day's play time is used up: the chain ends here, as it would for a child.
        out_ << "autoplay: reached the good-night scene after " << completed_.size()
             << " minigames; the play-time limit is used up\n"
             << std::flush;
        Finish(0);
        return;
    }
    // Checked only on entering a minigame, so the winning sequence of the last one can still play
    // out. A limit of 0 turns this off.
    if (IsMinigame(scene) && stopAfter_ > 0 && static_cast<int>(completed_.size()) >= stopAfter_) {
        out_ << "autoplay: " << completed_.size() << " minigames completed; stopping\n" << std::flush;
        Finish(0);
        return;
    }
    if (IsMinigame(scene) && std::find(completed_.begin(), completed_.end(), scene) != completed_.end()) {
        // The chain has come round to a minigame played already: every minigame on it is done.
        out_ << "autoplay: the chain is back at " << scene << "; every minigame on it is completed\n"
             << std::flush;
        Finish(0);
        return;
    }
    strategy_ = MakeStrategy(scene);
    // Other scenes may lack a strategy: the driver then just waits for them to lead on, within
    // menuTimeout.
    if (!strategy_ && IsMinigame(scene)) {
        out_ << "autoplay: no strategy for " << scene << "; stopping\n" << std::flush;
        Finish(3);
    }
}

// Plays one frame of the gesture: down, moves, rest, then up. A 0.7 s drag with a 0.05 s hold has
// 42 slide frames and 3 hold frames: down on frame 0, moves on 1 to 42, rest on 43 to 45, up on
// 46.
void AutoplayDriver::RunGesture() {
    const Gesture& g = gesture_;
    // At least one slide frame, so even a tap reports a move at its starting point.
    const int slideFrames = std::max(1, static_cast<int>(std::lround(g.slideSeconds / kFrame)));
    const int holdFrames = std::max(0, static_cast<int>(std::lround(g.holdSeconds / kFrame)));
    int f = gestureFrame_++;
    if (f == 0) {
        events_.push_back({TouchEvent::Kind::Down, g.finger, g.from});
        return;
    }
    if (f <= slideFrames) {
        // The first move gives t = 0 and the last gives t = 1, so with 42 frames the divisor is
        // 41. A single slide frame would make it 0, hence the fallback to 1.
        float t = static_cast<float>(f - 1) / static_cast<float>(slideFrames - 1 > 0 ? slideFrames - 1 : 1);
        if (g.slideSeconds <= 0.0f) t = 0.0f;
        engine::Vec2 p{g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t};
        events_.push_back({TouchEvent::Kind::Move, g.finger, p});
        return;
    }
    if (f <= slideFrames + holdFrames) return;  // the finger rests (reported stationary)
    events_.push_back({TouchEvent::Kind::Up, g.finger, g.to});
    gestureActive_ = false;
    // The pause counts from the lift, giving the game time to react before the strategy looks at
    // it again.
    waitUntil_ = engine::Runtime::Current().Time() + g.settleSeconds;
}

// The returned reference is to a buffer that the next Tick clears, so the caller must use the
// events before then.
const std::vector<TouchEvent>& AutoplayDriver::Tick() {
    events_.clear();
    if (finished_) return events_;
    engine::Runtime& rt = engine::Runtime::Current();
    // A gesture under way is finished even if the scene starts changing under it.
    if (gestureActive_) {
        // Breaking off here would leave the finger down with no lift to follow.
        RunGesture();
        return events_;
    }
    std::string scene = CurrentSceneName();
    if (scene.empty()) return events_;
    if (scene != scene_) {
        EnterScene(scene);
        if (finished_) return events_;
    }
    if (scene_ == "Menu" && !startScene_.empty() && !startRequested_) {
        if (SceneChanger* changer = SceneChanger::Instance()) {
            // Set before the registration check, so the request is tried once only. If the scene
            // is not registered, the menu strategy carries on as usual.
            startRequested_ = true;
            if (rt.IsSceneRegistered(startScene_)) {
                // Skips the 8 letters of "Minigame" and makes the number zero-based: "Minigame03"
                // gives 2. Other scenes give -1.
                int type = IsMinigame(startScene_) ? std::atoi(startScene_.c_str() + 8) - 1 : -1;
                // The audio manager reads this same index to pick the minigame's song, so it is
                // set before the scene change.
                BackgroundSongsArrangement::MinigameIconIndex =
                    MapIconsArrangement::PositionOf(static_cast<MinigameType>(type));
                changer->GoToScene(startScene_);
                return events_;
            }
        }
    }
    if (IsMinigame(scene_)) {
        WinningScreenController* win = WinningScreenController::Instance();
        // From here until the scene changes, neither the timeout nor the strategy is reached. The
        // reported_ flag keeps the win from being counted again on each frame.
        if (win && win->SequenceStarted()) {
            if (!reported_) {
                reported_ = true;
                completed_.push_back(scene_);
                out_ << "autoplay: " << scene_ << " completed in " << std::fixed << std::setprecision(1)
                     << (rt.Time() - sceneStart_) << " s\n"
                     << std::flush;
            }
            return events_;
        }
    }
    const double limit = IsMinigame(scene_) ? sceneTimeout : menuTimeout;
    if (rt.Time() - sceneStart_ > limit) {
        out_ << "autoplay: " << scene_ << " not " << (IsMinigame(scene_) ? "completed" : "left") << " after "
             << limit << " s; stopping\n"
             << std::flush;
        Finish(4);
        return events_;
    }
    // An empty answer from the strategy costs nothing: it is asked again on the next tick, until
    // the timeout.
    if (!strategy_ || rt.Time() < waitUntil_) return events_;
    if (std::optional<Gesture> g = strategy_->Next()) {
        gesture_ = *g;
        gestureFrame_ = 0;
        gestureActive_ = true;
        // Started at once, so the press goes out in the same frame in which it was chosen, while
        // its position is still current.
        RunGesture();
    }
    return events_;
}

}  // namespace autoplay
