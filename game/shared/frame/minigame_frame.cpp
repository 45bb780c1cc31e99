/*
 * Carries out the moves minigame managers have in common: opening and closing a round, and sending
 * items home after a wrong drop. A wrong drop has two routes. WrongDrop hands the item to a holder
 * that shakes it and calls back, while ShakeInPlainHolder returns the holder so that it can travel
 * through GlideBackLater and end in TakeOutOfPlainHolder. Work done after a wait or a tween
 * reaches its item through engine::Ref and tests it first, since the object may have gone
 * meanwhile.
 */
#include "game/shared/frame/minigame_frame.h"

#include "engine/anim/animator.h"
#include "game/audio/audio_manager.h"
#include "game/audio/play_sound.h"
#include "game/screens/ui_manager.h"
#include "game/screens/winning_screen_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"

namespace minigames::shared::frame {

namespace {
// The home button belongs to the overlay; older overlays without one are skipped.
template <typename Ui>
void CallShowHomeButton(Ui* ui, bool b) {
    // The test is made at compile time and depends on the template's Ui, so a class without this
    // member still compiles and the call becomes nothing.
    if constexpr (requires { ui->ShowHomeButton(b); }) ui->ShowHomeButton(b);
}
}  // namespace

void ShowHomeButton(bool b) {
    if (UiManager* ui = UiManager::Instance()) CallShowHomeButton(ui, b);
}

void PlaySongAndShowHome() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMinigameBackgroundSong();
    ShowHomeButton(true);
}

void MinigameComplete() {
    if (WinningScreenController* win = WinningScreenController::Instance()) win->StartWinningSequence();
}

void WrongDrop(const engine::Prefab& holderTemplate, engine::SceneObject* item,
               engine::Callback<void()> afterShake) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* holderObject = rt.Instantiate(holderTemplate, item->transform.Position());
    auto* holder = holderObject->GetComponent<wrong_holder::WrongHolderComponent>();
    // Recorded before the next line changes it: read later, the item's parent would be the holder
    // itself.
    holder->SetPreviousParent(item->Parent());
    item->SetParent(holderObject, true);
    engine::Ref<engine::SceneObject> itemRef(item);
    engine::Ref<wrong_holder::WrongHolderComponent> holderRef(holder);
    holder->PlayWrongAnimationAndDestroy(
        [itemRef, holderRef, afterShake = std::move(afterShake)] {
            // The item leaves the holder before `afterShake`, so a glide started there moves it
            // under its old parent. `afterShake` runs even when the item or the holder has gone,
            // so it must check what it uses.
            if (itemRef && holderRef) itemRef->SetParent(holderRef->PreviousParent(), true);
            if (afterShake) afterShake();
        },
        0.0f);
}

engine::SceneObject* ShakeInPlainHolder(const engine::Prefab& holderTemplate, engine::SceneObject* item,
                                        engine::Vec3 at) {
    engine::SceneObject* holder = engine::Runtime::Current().Instantiate(holderTemplate, at);
    item->SetParent(holder, true);
    PlaySound("blinkWrong");
    if (auto* animator = holder->GetComponent<engine::Animator>()) animator->Play("wrong_item", 0, 0.0f);
    return holder;
}

engine::SceneObject* TakeOutOfPlainHolder(engine::SceneObject* holder, engine::SceneObject* parent) {
    if (holder->ChildCount() == 0) return nullptr;
    engine::SceneObject* item = holder->Child(0);
    item->SetParent(parent, true);
    // Set after the change of parent, so that zero is measured against the new parent. Done
    // before, a holder turned by 10 degrees would pass those 10 degrees on, because the world
    // placement is kept.
    item->transform.SetLocalRotation(0.0f);
    engine::Runtime::Current().Destroy(holder);
    return item;
}

// The arguments come by value because the coroutine goes on after the call has returned, when
// references to the caller's variables could dangle.
engine::Sequence GlideBackLater(engine::Ref<engine::SceneObject> item, engine::Vec2 target, float jumpDelay,
                                float time, engine::Ref<engine::SceneObject> previousParent, bool inHolder,
                                engine::Callback<void(engine::SceneObject*)> arrived) {
    // One wait: clang 14 crashes on a co_await in each branch.
    co_await engine::Seconds(jumpDelay > 0.0f ? jumpDelay : 0.0f);
    if (!item) co_return;
    const engine::Vec3 p = item->transform.Position();
    // A holder sent without a delay counts as the item itself: with `jumpDelay` 0.5 it is emptied
    // on arrival, with 0 the holder is what `arrived` receives.
    const bool fromHolder = jumpDelay > 0.0f && inHolder;
    engine::Tween::Move(item.Get(), {target.x, target.y, p.z}, time)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([item, previousParent, fromHolder, arrived = std::move(arrived)] {
            if (!item) return;
            engine::SceneObject* obj = item.Get();
            // The shake may have left the holder turned: the item comes back upright.
            if (fromHolder) obj = TakeOutOfPlainHolder(obj, previousParent.Get());
            if (arrived) arrived(obj);
        });
}

engine::TweenHandle DriveOffTo(engine::SceneObject* vehicle, float goneX, float time,
                               engine::Callback<void()> gone) {
    engine::Ref<engine::SceneObject> ref(vehicle);
    return engine::Tween::MoveX(vehicle, goneX, time)
        .SetEase(engine::Ease::InSine)
        .OnComplete([ref, gone = std::move(gone)] {
            if (!ref) return;
            ref->SetParent(nullptr, true);
            if (gone) gone();
        });
}

engine::TweenHandle GlideBack(engine::SceneObject* item, engine::Vec3 start, float duration) {
    // Must come before the new move, which it would otherwise cancel; an older tween left running
    // could compete for the position.
    engine::Tween::Kill(item);
    return engine::Tween::Move(item, start, duration).SetEase(engine::Ease::OutSine);
}

}  // namespace minigames::shared::frame
