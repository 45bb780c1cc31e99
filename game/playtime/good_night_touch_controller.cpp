/*
 * Turns pointer input into sound and particles. A press plays the chime at a random pitch from the
 * scale and emits a burst; a moving finger emits single stars, spaced by a countdown. Input over
 * the interface is ignored.
 */
#include "game/playtime/good_night_touch_controller.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/ui/event_system.h"
#include "game/audio/audio_manager.h"

namespace {
// Pitches of a major pentatonic scale over the chime's own note: any two sound well together.
constexpr std::array<float, 6> kPentatonic{1.0f, 1.1225f, 1.2599f, 1.4983f, 1.6818f, 2.0f};
}  // namespace

void GoodNightTouchController::Update() {
    WorldPointer p;
    if (!reader_.Read(engine::EventSystem::Current(), true, p) || p.onInterface) return;
    if (p.phase == engine::TouchPhase::Began) {
        ++presses_;
        engine::Random& rng = engine::Runtime::Current().Rng();
        float pitch =
            kPentatonic[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kPentatonic.size())))];
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(kChime, true, pitch, false);
        SprinkleAt(p.screen, kStarsPerPress);
        // A whole interval has to pass before the first trail star, so the burst is not followed
        // at once by another.
        trailIn_ = kTrailEvery;
        return;
    }
    if (p.phase != engine::TouchPhase::Moved) return;
    // Runs down only in frames with movement, so a resting finger adds no stars.
    trailIn_ -= engine::Runtime::Current().DeltaTime();
    if (trailIn_ > 0.0f) return;
    trailIn_ = kTrailEvery;
    SprinkleAt(p.screen, 1);
}

void GoodNightTouchController::SprinkleAt(engine::Vec2 screen, int count) {
    if (!mainCamera || !stars) return;
    engine::Vec3 w = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    stars->GetTransform().SetPosition({w.x, w.y, 0.0f});
    stars->Emit(count);
}

void GoodNightTouchController::Describe(nlohmann::json& f) const {
    f["presses"] = presses_;
}
