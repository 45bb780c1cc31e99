/*
 * Queues the cat's bedtime animations on one track and starts the snores when that track reaches
 * "sleep".
 */
#include "game/playtime/sleepy_cat_controller.h"

#include <nlohmann/json.hpp>

#include "game/audio/audio_manager.h"

void SleepyCatController::Start() {
    if (snores) snores->emissionEnabled = false;
    StartSequence(Bedtime());
}

engine::Sequence SleepyCatController::Bedtime() {
    co_await engine::Seconds(kYawnDelay);
    engine::AnimationState* state = skeletonAnimation ? skeletonAnimation->State() : nullptr;
    if (!state) co_return;
    state->SetAnimation(0, "yawn", false);
    state->AddAnimation(0, "curl_up", false, 0);
    state->AddAnimation(0, "sleep", true, 0);
    // Counted from the start of the yawn, so the sound comes 0.8 + 0.35 = 1.15 s into the
    // sequence.
    co_await engine::Seconds(kYawnSoundAt);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("catYawn");
}

void SleepyCatController::Update() {
    if (asleep_ || !skeletonAnimation || !skeletonAnimation->State()) return;
    const engine::TrackEntry* current = skeletonAnimation->State()->GetCurrent(0);
    // Asks the track itself instead of a timer, so the snores stay in step if the animation
    // lengths change.
    if (!current || current->AnimationName() != "sleep") return;
    asleep_ = true;
    if (snores) {
        snores->emissionEnabled = true;
        snores->Play();
    }
}

void SleepyCatController::Describe(nlohmann::json& f) const {
    f["asleep"] = asleep_;
}
