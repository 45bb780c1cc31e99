/*
 * Runs the eyes as timed sequences and the breathing as a sine wave in Update; the two touch
 * different objects' scales.
 */
#include "game/playtime/sleepy_icon_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/tween/tween.h"

void SleepyIconController::Start() {
    if (eyes && openEyes) eyes->sprite = openEyes;
    if (eyes) eyesScale_ = eyes->Object().transform.LocalScale();
    StartSequence(FallAsleep());
}

engine::Sequence SleepyIconController::Squint(float down, float up) {
    if (!eyes) co_return;
    engine::SceneObject* e = &eyes->Object();
    // Ends any tween still running on the eyes, so that two do not pull at the same scale.
    engine::Tween::Kill(e);
    engine::Tween::Scale(e, {eyesScale_.x, eyesScale_.y * 0.1f, eyesScale_.z}, down)
        .SetEase(engine::Ease::InSine);
    co_await engine::Seconds(down);
    // The eyes may have gone during the wait, so they are checked again.
    if (!eyes) co_return;
    // Swapped while the eyes are squeezed to a tenth of their height, where the change hardly
    // shows.
    if (closed_ && closedEyes) eyes->sprite = closedEyes;
    engine::Tween::Scale(&eyes->Object(), eyesScale_, up).SetEase(engine::Ease::OutSine);
}

engine::Sequence SleepyIconController::FallAsleep() {
    co_await engine::Seconds(closeDelay);
    // One heavy blink, then the eyes close for good.
    StartSequence(Squint(0.12f, 0.14f));
    co_await engine::Seconds(0.9f);
    // Must be set before the second Squint reaches its swap; the first, 0.26 s long, is over by
    // now.
    closed_ = true;
    StartSequence(Squint(0.35f, 0.2f));
}

void SleepyIconController::Update() {
    time_ += engine::Runtime::Current().DeltaTime();
    if (!holder) return;
    float s = 1.0f + kBreathDepth *
                         std::sin(2.0f * std::numbers::pi_v<float> * (time_ / kBreathPeriod + breathPhase));
    holder->transform.SetLocalScale({s, s, 1.0f});
}

void SleepyIconController::Describe(nlohmann::json& f) const {
    f["eyesClosed"] = closed_;
}
