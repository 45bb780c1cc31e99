/*
 * Starts the delayed growth of an arriving item or the delayed drop of a leaving one, with a sound
 * tied to the start. PopIn and SinkOut build their tween first, then PlayAtStart hangs the sound
 * on that tween or on a matching timer.
 */
#include "game/shared/frame/pop_in.h"

#include <utility>

#include "engine/core/ref.h"
#include "game/audio/play_sound.h"
#include "game/shared/feedback/smoke_particles_controller.h"

namespace minigames::shared::frame {

namespace {

engine::Callback<void()> PopSound(engine::SceneObject* item, const PopLook& look) {
    if (!look.smokeRise) return [sound = look.sound] { PlaySound(sound); };
    engine::Ref<engine::SceneObject> ref(item);
    // The sound's pointer is copied, not its text, so the name must stay valid until the pop
    // starts. The position is read at that moment, so the puff appears where the item is after the
    // delay.
    return [ref, sound = look.sound, rise = *look.smokeRise] {
        PlaySound(sound);
        if (!ref) return;
        const engine::Vec3 p = ref->transform.Position();
        if (SmokeParticlesController* smoke = SmokeParticlesController::Instance())
            smoke->startBurst(p.x, p.y + rise, 1.0f);
    };
}

// `play` as the start action of `tween`, or of a timer of the same length and delay on `host`.
void PlayAtStart(engine::TweenHandle& tween, engine::SceneObject* host, float time, float delay,
                 engine::Callback<void()> play) {
    if (host)
        engine::Tween::Timer(host, time).SetDelay(delay).OnStart(std::move(play));
    else
        tween.OnStart(std::move(play));
}

}  // namespace

engine::TweenHandle PopIn(engine::SceneObject* item, engine::Vec3 scale, const PopLook& look) {
    engine::TweenHandle pop =
        engine::Tween::Scale(item, scale, look.time).SetEase(look.ease).SetDelay(look.delay);
    // The puff depends on the sound: a look with `smokeRise` but no `sound` shows none.
    if (look.sound) PlayAtStart(pop, look.soundHost, look.time, look.delay, PopSound(item, look));
    return pop;
}

engine::TweenHandle SinkOut(engine::SceneObject* item, const SinkLook& look) {
    // The end height is fixed at the call, before the delay: from y 2 with distance 5 the item
    // ends at -3.
    engine::TweenHandle sink =
        engine::Tween::MoveY(item, item->transform.Position().y - look.distance, look.time)
            .SetEase(look.ease)
            .SetDelay(look.delay);
    if (look.sound)
        PlayAtStart(sink, look.soundHost, look.time, look.delay, [sound = look.sound] { PlaySound(sound); });
    return sink;
}

}  // namespace minigames::shared::frame
