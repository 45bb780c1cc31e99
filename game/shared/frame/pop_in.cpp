#include "game/shared/frame/pop_in.h"

#include "engine/core/ref.h"
#include "game/audio/play_sound.h"
#include "game/shared/feedback/smoke_particles_controller.h"

namespace minigames::shared::frame {

namespace {

engine::Callback<void()> PopSound(engine::SceneObject* item, const PopLook& look) {
    if (!look.smokeRise) return [sound = look.sound] { PlaySound(sound); };
    engine::Ref<engine::SceneObject> ref(item);
    return [ref, sound = look.sound, rise = *look.smokeRise] {
        PlaySound(sound);
        if (!ref) return;
        const engine::Vec3 p = ref->transform.Position();
        if (SmokeParticlesController* smoke = SmokeParticlesController::Instance())
            smoke->startBurst(p.x, p.y + rise, 1.0f);
    };
}

}  // namespace

engine::TweenHandle PopIn(engine::SceneObject* item, engine::Vec3 scale, const PopLook& look) {
    engine::TweenHandle pop =
        engine::Tween::Scale(item, scale, look.time).SetEase(look.ease).SetDelay(look.delay);
    if (!look.sound) return pop;
    if (look.soundHost)
        engine::Tween::Timer(look.soundHost, look.time).SetDelay(look.delay).OnStart(PopSound(item, look));
    else
        pop.OnStart(PopSound(item, look));
    return pop;
}

}  // namespace minigames::shared::frame
