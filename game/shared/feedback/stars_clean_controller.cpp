#include "game/shared/feedback/stars_clean_controller.h"

void StarsCleanController::shine() {
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 0.0f);
}

void StarsCleanController::shinePos(float x, float y) {
    engine::Vec3 p = Object().transform.Position();
    Object().transform.SetPosition({x, y, p.z});
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 0.1f);
}

void StarsCleanController::stopShine() {
    engine::Log::Info("stop shine");
    if (engine::Animator* a = Anim()) a->Play("cleanStars", 0, 1.0f);
}
