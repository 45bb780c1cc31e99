/*
 * Signals a wrong drop with a sound and a shake, and can remove the holder afterwards. The shake
 * turns the holder itself, so an item placed under it moves along. ShakeController supplies the
 * state that PlayWrongAnimation plays, and the templates attach it to new holders.
 */
#include "game/shared/feedback/wrong_holder_component.h"

#include "engine/anim/anim_clip.h"
#include "game/audio/play_sound.h"

namespace minigames::shared::wrong_holder {

void WrongHolderComponent::Awake() {
    // An animator assigned beforehand is kept.
    if (!animator) animator = Object().GetComponent<engine::Animator>();
}

void WrongHolderComponent::PlayWrongAnimation() {
    PlaySound("blinkWrong");
    // Time 0 starts the shake from the beginning even when one is still running.
    if (animator) animator->Play("wrong_item", 0, 0.0f);
}

void WrongHolderComponent::PlayWrongAnimationAndDestroy(std::function<void()> callback, float delay) {
    PlayWrongAnimation();
    // The callback must run before Destroy, as that is the moment to take the item out from under
    // the holder. A delay of 0.3 gives 0.8 s in total.
    wrongAnimationDelayTimeTrigger.Start(delay + kShakeTime, [this, callback = std::move(callback)] {
        if (callback) callback();
        engine::Runtime::Current().Destroy(&Object());
    });
}

std::shared_ptr<const engine::AnimatorController> WrongHolderComponent::ShakeController() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto shake = std::make_shared<engine::AnimClip>();
        shake->name = "wrong_item";
        shake->duration = kShakeTime;
        // The swings shrink and end at 0 degrees, leaving the item upright. The last key time
        // matches kShakeTime, so a change to one needs the other.
        shake->AddTrack("", "rotation",
                        engine::KeyCurve::Smooth({{0.0f, 0.0f},
                                                  {0.06f, 12.0f},
                                                  {0.14f, -12.0f},
                                                  {0.22f, 10.0f},
                                                  {0.30f, -8.0f},
                                                  {0.38f, 5.0f},
                                                  {0.44f, -2.0f},
                                                  {0.5f, 0.0f}}));
        // Has no tracks, so the holder keeps still in this state.
        auto idle = std::make_shared<engine::AnimClip>();
        idle->name = "idle";
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("idle", idle);
        c->AddState("wrong_item", shake);
        return c;
    }();
    return controller;
}

engine::Prefab WrongHolderComponent::Template() {
    // Returns a builder, not an object: a new holder is made each time the builder runs.
    return [] {
        engine::SceneObject* holder = engine::Runtime::Current().CreateObject("WrongHolder");
        auto* anim = holder->AddComponent<engine::Animator>();
        anim->SetController(ShakeController());
        auto* w = holder->AddComponent<WrongHolderComponent>();
        w->animator = anim;
        return holder;
    };
}

engine::Prefab WrongHolderComponent::PlainTemplate() {
    return [] {
        engine::SceneObject* holder = engine::Runtime::Current().CreateObject("WrongHolder");
        holder->AddComponent<engine::Animator>()->SetController(ShakeController());
        return holder;
    };
}

// A holder that will be used again should be shaken with PlayWrongAnimation;
// PlayWrongAnimationAndDestroy would remove the object behind the returned pointer.
WrongHolderComponent* WrongHolderComponent::AddToScene() {
    engine::SceneObject* obj = engine::Runtime::Current().Instantiate(Template());
    obj->SetName("WrongHolder");
    return obj->GetComponent<WrongHolderComponent>();
}

}  // namespace minigames::shared::wrong_holder
