/*
 * Dresses the balloon and its two patches as one kind, and later pops the patches up beside it.
 * SetBalloon has to come first in a round, since it decides the pictures and which patch is
 * correct and hides both; SpawnPatches then places them, shows them and makes each touchable when
 * its pop ends.
 */
#include "game/minigames/mg10/hot_air_balloon_component.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg10/game_manager.h"
#include "game/minigames/mg10/patch_component.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg10 {

engine::Vec3 HotAirBalloonComponent::HoleWorldPosition() const {
    return holeSpriteRenderer ? holeSpriteRenderer->GetTransform().Position() : GetTransform().Position();
}

// An id outside the list is still recorded, but the pictures, colours and patches stay as they
// were.
void HotAirBalloonComponent::SetBalloon(int id) {
    BalloonTypeId = id;
    if (!balloonVisualData || id < 0 || id >= DifferentBalloonsCount()) return;
    const HotAirBalloonVisualData& data =
        balloonVisualData->hotAirBalloonVisualList[static_cast<std::size_t>(id)];
    if (balloonSpriteRenderer) {
        balloonSpriteRenderer->sprite = data.Balloon;
        balloonSpriteRenderer->color = data.BalloonColor;
    }
    if (holeSpriteRenderer) holeSpriteRenderer->sprite = data.Hole;
    for (PatchComponent* patch : {patchRightComponent, patchWrongComponent}) {
        if (!patch) continue;
        const bool right = patch == patchRightComponent;
        patch->SetPatch(right ? data.PatchRigth : data.PatchWrong, right);
        if (patch->spriteRenderer) patch->spriteRenderer->color = data.PatchColor;
        patch->SetVisible(false);
    }
}

// Unless both patches exist nothing happens, and the callback is not run either.
void HotAirBalloonComponent::SpawnPatches(engine::Callback<void()> patchesSpawnedCallback) {
    if (!patchRightComponent || !patchWrongComponent) return;
    engine::Camera* cam = mainCamera ? mainCamera : engine::Camera::Main();
    const engine::Vec3 c = cam ? cam->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}) : engine::Vec3{};
    // The draw is 0 or 1. With the screen centre at (0, 0), a 0 puts the fitting patch at (6, 3)
    // and the other at (6, -3); a 1 swaps them.
    rightOnTop_ = engine::Runtime::Current().Rng().Range(0, 2) != 1;
    const float rightY = rightOnTop_ ? c.y + kPatchUpDown : c.y - kPatchUpDown;
    const float wrongY = rightOnTop_ ? c.y - kPatchUpDown : c.y + kPatchUpDown;

    for (PatchComponent* patch : {patchRightComponent, patchWrongComponent}) {
        patch->SetVisible(false);
        engine::SceneObject* obj = &patch->Object();
        engine::Tween::Kill(obj);
        // The fitting patch of the last round still hangs under the breathing root and would move
        // with the balloon, so it is brought back before being placed.
        if (balloonStaticRoot) obj->SetParent(balloonStaticRoot, true);
        obj->transform.SetLocalRotation(0.0f);
        const float y = patch == patchRightComponent ? rightY : wrongY;
        obj->transform.SetPosition({c.x + kPatchRight, y, 0.0f});
        // Has to follow the placement: a patch that misses the hole flies back to the position
        // saved here.
        patch->SaveCurrentPositionAsStartPosition();
        patch->IsTouchable = false;
        patch->SetSortingOrder(patch->DefaultSortingOrder);
        // Scaled to nothing before it is shown, so it does not flash at full size ahead of its
        // pop.
        obj->transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        patch->SetVisible(true);
    }

    engine::Ref<PatchComponent> right(patchRightComponent);
    engine::Ref<PatchComponent> wrong(patchWrongComponent);
    shared::frame::PopIn(&patchRightComponent->Object(), {1.0f, 1.0f, 1.0f},
                         {.time = kPopTime, .sound = "spawnPop"})
        .OnComplete([right] {
            if (right) right->IsTouchable = true;
        });
    // This pop ends at 0.5 + 0.4 = 0.9 s, against 0.4 s for the fitting patch, which can therefore
    // be dragged while this one is still to come. The hint waits for the later end.
    shared::frame::PopIn(&patchWrongComponent->Object(), {1.0f, 1.0f, 1.0f},
                         {.time = kPopTime, .delay = kSecondPopDelay, .sound = "spawnPop"})
        .OnComplete([wrong, cb = std::move(patchesSpawnedCallback)] {
            if (wrong) wrong->IsTouchable = true;
            if (GameManager* gm = GameManager::Instance()) gm->StartHint(true);
            if (cb) cb();
        });
}

void HotAirBalloonComponent::Describe(nlohmann::json& fields) const {
    fields["balloonTypeId"] = BalloonTypeId;
    fields["kinds"] = DifferentBalloonsCount();
    fields["rightPatchOnTop"] = rightOnTop_;
    const engine::Vec3 h = HoleWorldPosition();
    fields["hole"] = {h.x, h.y};
}

}  // namespace minigames::mg10
