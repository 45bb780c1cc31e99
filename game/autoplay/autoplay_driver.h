#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/gesture.h"
#include "game/autoplay/strategy.h"

namespace autoplay {

// Plays the game by injected touches. Call Tick() once per frame before the frame runs; it returns
// the finger events to report in that frame (screen pixels). It follows the scene changer: on the
// map it uses the "Menu" strategy (or, with a start scene, asks the scene changer for that scene
// once, as a tap on its icon would); in each minigame it asks that scene's strategy for gestures;
// when the winning screen starts it prints "autoplay: <scene> completed in <seconds> s" and waits
// for the next scene. The good-night scene (the day's play time is used up) ends the run with
// status 0. A minigame without a strategy ends the run with status 3; a minigame that is
// not finished after `sceneTimeout` seconds ends it with status 4.
class AutoplayDriver {
  public:
    AutoplayDriver(std::ostream& out, std::string startScene = {});

    const std::vector<TouchEvent>& Tick();
    bool Finished() const { return finished_; }
    int ExitStatus() const { return exitStatus_; }
    // Minigames completed so far, in order.
    const std::vector<std::string>& Completed() const { return completed_; }
    // Stops (status 0) when the chain opens a minigame after `count` have been completed.
    void StopAfter(int count) { stopAfter_ = count; }

    double sceneTimeout = 600.0;
    double menuTimeout = 90.0;  // the map (or any other scene) must lead on within this time

  private:
    std::string CurrentSceneName() const;
    void EnterScene(const std::string& scene);
    void Finish(int status);
    int stopAfter_ = 0;
    void RunGesture();

    std::ostream& out_;
    std::string startScene_;
    bool startRequested_ = false;
    std::string scene_;
    double sceneStart_ = 0.0;
    bool reported_ = false;
    std::unique_ptr<Strategy> strategy_;
    std::vector<std::string> completed_;
    std::vector<TouchEvent> events_;

    // The running gesture.
    bool gestureActive_ = false;
    Gesture gesture_;
    int gestureFrame_ = 0;
    double waitUntil_ = 0.0;

    bool finished_ = false;
    int exitStatus_ = 0;
};

}  // namespace autoplay
