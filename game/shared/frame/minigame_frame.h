#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"

namespace minigames::shared::frame {

// The parts every minigame manager shares besides the camera rule and the hint hand.

// The song of the minigame's map position and the home button; each skipped when its manager is
// absent (a scene started on its own).
void PlaySongAndShowHome();
// The overlay's home button, when the overlay exists and offers one.
void ShowHomeButton(bool b);
// Hands over to the scene's winning screen (nothing when the scene has none).
void MinigameComplete();

// The usual wrong drop: a holder from `holderTemplate` at the item's world position takes the item
// (world placement kept), shakes it with "blinkWrong"; 0.5 s later the item goes back under its
// previous parent, `afterShake` runs (typically the return to the start) and the holder is gone.
void WrongDrop(const engine::Prefab& holderTemplate, engine::SceneObject* item,
               engine::Callback<void()> afterShake);

// The shake of the minigames that send the plain holder (WrongHolderComponent::PlainTemplate) back
// with the item: a holder from `holderTemplate` at `at` takes the item (world placement kept) and
// plays "wrong_item" from its start with "blinkWrong". Returns the holder.
engine::SceneObject* ShakeInPlainHolder(const engine::Prefab& holderTemplate, engine::SceneObject* item,
                                        engine::Vec3 at);
// The end of that trip: the item (the holder's first child) goes under `parent` (world placement
// kept), upright again whatever the shake left, and the holder is destroyed. Returns the item, or
// null (and leaves the holder) when the holder is empty.
engine::SceneObject* TakeOutOfPlainHolder(engine::SceneObject* holder, engine::SceneObject* parent);
// The return of an item that may travel in the plain holder, started on the manager
// (StartSequence(GlideBackLater(...))): after `jumpDelay` (one wait; a zero wait is the next frame)
// `item` (the item, or the holder carrying it) glides to `target` at its own depth in `time`
// seconds, ease-in-out-sine. When it travels in the holder (`inHolder` and a delay) the item is then
// taken out of it under `previousParent` (TakeOutOfPlainHolder); `arrived` gets the item (null when
// the holder came back empty).
engine::Sequence GlideBackLater(engine::Ref<engine::SceneObject> item, engine::Vec2 target, float jumpDelay,
                                float time, engine::Ref<engine::SceneObject> previousParent, bool inHolder,
                                engine::Callback<void(engine::SceneObject*)> arrived);

// The last stretch of a vehicle's drive off: it moves to x `goneX` in `time` seconds, ease-in-sine,
// then leaves its parent (world placement kept) and `gone` runs (the owner destroys it after a wait
// of its own form: the snail's in a sequence, the aeroplane's in its trigger).
engine::TweenHandle DriveOffTo(engine::SceneObject* vehicle, float goneX, float time,
                               engine::Callback<void()> gone);

// The simplest return: cancels the item's tweens and glides it to `start` (0.2 s, ease-out-sine).
engine::TweenHandle GlideBack(engine::SceneObject* item, engine::Vec3 start, float duration = 0.2f);

}  // namespace minigames::shared::frame
