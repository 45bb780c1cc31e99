#pragma once

#include "engine/core/callback.h"
#include "engine/core/runtime.h"

// A countdown ticked by its owner once per frame. The callback runs in the first Update that finds
// the time used up, one frame after the frame whose step used it up; Start(0, cb) calls cb in the
// next Update. The running flag is cleared before the callback, so the callback may Start again.
struct TimeTrigger {
    engine::Callback<void()> callback;
    float timeRemaining = 0.0f;
    bool timerRunning = false;

    void Start(float delay, engine::Callback<void()> callbackFinished) {
        timeRemaining = delay;
        timerRunning = true;
        callback = std::move(callbackFinished);
    }
    void Stop() {
        timerRunning = false;
        timeRemaining = 0.0f;
    }
    void Update() { Update(engine::Runtime::Current().DeltaTime()); }
    void Update(float deltaTime) {
        if (!timerRunning) return;
        if (timeRemaining > 0.0f) {
            timeRemaining -= deltaTime;
            return;
        }
        timerRunning = false;
        if (callback) {
            engine::Callback<void()> cb = callback;  // the callback may replace itself
            cb();
        }
    }
};
