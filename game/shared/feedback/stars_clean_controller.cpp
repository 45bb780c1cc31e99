/*
 * Plays the one "cleanStars" state from different points: its start, slightly in, or its end.
 * SparkleController builds that state, and the key times there decide what each entry point shows.
 */
#include "game/shared/feedback/stars_clean_controller.h"

#include "engine/anim/anim_clip.h"

void StarsCleanController::shine() {
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 0.0f);
}

void StarsCleanController::shinePos(float x, float y) {
    engine::Vec3 p = Object().transform.Position();
    Object().transform.SetPosition({x, y, p.z});
    // Starts a tenth of the way in, at 0.1 s of the 1 s clip, where the alpha is already 0.5 and
    // the sparkle shows at once.
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 0.1f);
}

void StarsCleanController::stopShine() {
    engine::Log::Info("stop shine");
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 1.0f);
}

std::shared_ptr<const engine::AnimatorController> StarsCleanController::SparkleController() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto clip = std::make_shared<engine::AnimClip>();
        clip->name = "cleanStars";
        clip->duration = 1.0f;
        auto grow = engine::KeyCurve::Smooth({{0.0f, 0.2f}, {0.4f, 1.1f}, {1.0f, 0.6f}});
        clip->AddTrack("", "scale.x", grow);
        clip->AddTrack("", "scale.y", grow);
        clip->AddTrack("", "rotation", engine::KeyCurve::Linear({{0.0f, 0.0f}, {1.0f, 90.0f}}));
        // The last key has to stay at alpha 0, because stopShine hides the sparkle by jumping to
        // the clip's end.
        clip->AddTrack("", "color.a",
                       engine::KeyCurve::Linear({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}}));
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("cleanStars", clip);
        return c;
    }();
    return controller;
}
