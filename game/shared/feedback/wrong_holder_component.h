#pragma once

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"

namespace minigames::shared::wrong_holder {

// Shakes a wrongly placed item ("wrong_item" state, "blinkWrong" sound). Callers put the item
// under the holder first and take it back out in the callback, so the item outlives the holder.
class WrongHolderComponent : public engine::Component {
  public:
    static constexpr float kShakeTime = 0.5f;

    engine::Animator* animator = nullptr;
    engine::SceneObject* PreviousParent() const { return previousParent_.Get(); }
    void SetPreviousParent(engine::SceneObject* p) { previousParent_ = engine::Ref<engine::SceneObject>(p); }

    void PlayWrongAnimation();
    // Sound and shake; `delay` + 0.5 s later the callback runs, then the holder's object is
    // destroyed with whatever is still under it.
    void PlayWrongAnimationAndDestroy(std::function<void()> callback, float delay);

    // The holder template every minigame uses: an empty object with an animator whose
    // "wrong_item" state shakes it for 0.5 s.
    static engine::Prefab Template();
    // The plain holder of the minigames that shake a copy of it and send it back with the item: the
    // same "WrongHolder" with its shake, without this component (the minigame plays the state).
    static engine::Prefab PlainTemplate();
    // A holder made from the template once, named "WrongHolder", for the minigames that move the
    // scene's one holder to each wrong drop.
    static WrongHolderComponent* AddToScene();
    static std::shared_ptr<const engine::AnimatorController> ShakeController();

  protected:
    void Awake() override;
    void Update() override { wrongAnimationDelayTimeTrigger.Update(); }

  public:
    TimeTrigger wrongAnimationDelayTimeTrigger;

  private:
    engine::Ref<engine::SceneObject> previousParent_;
};

}  // namespace minigames::shared::wrong_holder
