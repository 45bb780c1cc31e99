#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/monkey/frame_input.h"
#include "game/monkey/gesture_maker.h"
#include "game/monkey/invariants.h"

namespace autoplay {
class AutoplayDriver;
}

namespace monkey {

struct MonkeyOptions {
    long long events = 0;
    std::uint64_t seed = 1;
    // Empty: every scene in turn (the map, then the minigames in map order), an equal share of the
    // events each. Otherwise all events in this scene.
    std::string startScene;
    int width = 1280;  // the screen the run starts with, and comes back to for the autoplay check
    int height = 720;
    int maxBreaksPrinted = 20;
};

// A random-input soak of the whole game ("a messy child"): after the normal start-up it opens each
// scene of its list in turn, as a tap on the map would, and spends that scene's share of random
// events on it. Random play may leave a scene (the back key, the home button, the winning screen,
// a map icon); after a while away the monkey opens the scene again. The invariants are checked after
// every frame; each break is printed with its frame and the event before it. After the last event
// every finger lifts, the screen gets its first size again, and autoplay must complete the scene the
// run ended in (or, on the map, open a minigame). Then a summary is printed.
//
// Tick() before each frame gives the frame's input; Checked() after it runs the checks.
class Monkey {
  public:
    Monkey(std::ostream& out, MonkeyOptions options);
    ~Monkey();

    const FrameInput& Tick();
    void Checked();
    bool Finished() const { return phase_ == Phase::Done; }
    int ExitStatus() const { return breaks_ == 0 ? 0 : 1; }
    long long Breaks() const { return breaks_; }
    long long EventsRun() const { return eventsRun_; }

  private:
    enum class Phase { StartUp, Events, Settle, Autoplay, Done };
    std::string CurrentScene() const;
    bool OpenScene(const std::string& scene);  // true once it is the current scene
    void NextEvent();
    void Break(const std::string& text);
    void StartAutoplay();
    void TickAutoplay();
    void PrintSummary();

    std::ostream& out_;
    MonkeyOptions options_;
    std::vector<std::string> scenes_;
    std::size_t segment_ = 0;
    long long segmentEnd_ = 0;  // event count at which the current scene's share ends
    long long eventsRun_ = 0;
    long long eventsAway_ = 0;  // events since random play left the segment's scene
    bool sceneRequested_ = false;
    std::string requestedScene_;
    double requestTime_ = 0.0;

    Phase phase_ = Phase::StartUp;
    bool settled_ = false;
    GestureMaker gestures_;
    Invariants invariants_;
    std::deque<FrameInput> plan_;
    FrameInput frame_;
    std::string lastEvent_ = "the start-up";
    long long frames_ = 0;
    long long breaks_ = 0;
    std::map<std::string, long long> eventsByScene_;

    std::unique_ptr<autoplay::AutoplayDriver> autoplay_;
    std::string autoplayScene_;
    double autoplayStart_ = 0.0;
};

}  // namespace monkey
