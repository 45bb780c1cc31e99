#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/app/mono_singleton.h"
#include "game/shared/frame/camera_rule.h"
#include "game/shared/frame/hint_hand.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::shared::frame {

// The minigame's own values for the frame: its camera rule and how its idle hint behaves.
struct FrameSettings {
    CameraRule camera;
    HintVariant hintVariant = HintVariant::RestartWithFlag;
    float hintGlide = 0.9f;
    bool handIsFirstChild = false;  // the set-up takes the hand as the manager object's first child
    bool cameraAfterSong = false;   // the set-up adjusts the camera after the song and the home button
};

// The base of every minigame's `GameManager` (CRTP: `Derived` is the manager, one instance per
// scene through MonoSingleton<Derived>). It holds what every manager keeps for the frame, the idle
// hint hand and the completion latch, and gives the frame's steps with the values of
// `Derived::kFrame`; each manager calls the steps where and in the order its minigame does and
// keeps its own rules.
template <typename Derived>
class MinigameManager : public MonoSingleton<Derived> {
  public:
    // true (re)starts the idle hint, false stops it and hides the hand (as `kFrame.hintVariant`
    // says for repeated calls).
    void StartHint(bool b) { hint_.StartHint(b); }
    const HintHand& Hint() const { return hint_; }
    bool Completed() const { return completed_; }
    // The camera rule of `kFrame` on the scene's main camera (a manager with a camera of its own
    // hides this).
    void AdjustCameraSize() { AdjustCamera(engine::Camera::Main()); }

    // The hand the idle hint moves: the "HintHand" the scene puts under the manager's object, or
    // the first child where `kFrame` says so (none in a minigame without the shared hint).
    engine::SceneObject* hintHand = nullptr;

  protected:
    using ChooseMove = std::function<std::optional<HintMove>()>;

    // The usual set-up (SetUpFrame()); a manager that does more at set-up overrides this.
    void OnSingletonAwake() override { SetUpFrame(); }

    // SetUpFrame with the manager's (public) `ChooseHintMove()`, or without the shared hint for a
    // manager that has none.
    void SetUpFrame() {
        if constexpr (requires(const Derived& self) { self.ChooseHintMove(); })
            SetUpFrame([this] { return static_cast<const Derived*>(this)->ChooseHintMove(); });
        else
            SetUpFrame(nullptr);
    }
    // The usual set-up, in the frame's order: the manager's AdjustCameraSize(), `hintHand` (taken
    // as the first child where `kFrame` says so) bound to `choose` (none: no shared hint), the song
    // and the home button; the camera last where `kFrame` says so.
    void SetUpFrame(ChooseMove choose) {
        Derived& self = static_cast<Derived&>(*this);
        if (!Derived::kFrame.cameraAfterSong) self.AdjustCameraSize();
        if (Derived::kFrame.handIsFirstChild && this->Object().ChildCount() > 0)
            hintHand = this->Object().Child(0);
        if (choose) BindHint(hintHand, std::move(choose));
        PlaySongAndShowHome();
        if (Derived::kFrame.cameraAfterSong) self.AdjustCameraSize();
    }
    // The camera rule of `kFrame` on `camera` (a null camera is left alone).
    static void AdjustCamera(engine::Camera* camera) {
        frame::AdjustCameraSize(camera, Derived::kFrame.camera);
    }
    // The hint on `hand`; `choose` gives the move to show, or none (the cycle then ends quietly).
    void BindHint(engine::SceneObject* hand, ChooseMove choose) {
        hint_.Bind(this, hand, Derived::kFrame.hintVariant, Derived::kFrame.hintGlide, std::move(choose));
    }
    // Hands over to the scene's winning screen the first time; later calls do nothing.
    void CompleteOnce() {
        if (completed_) return;
        completed_ = true;
        frame::MinigameComplete();
    }
    // The end of a minigame whose last item may still be held: the hint stops, no finger can take
    // an item any more (`touches`, when given, lets go of all), then CompleteOnce(). Once only.
    void CompleteLettingGo(touch_manager::MultiTouchManagerComponent* touches = nullptr) {
        if (completed_) return;
        StartHint(false);
        if (touches) touches->SetDraggableGameObjects({});
        CompleteOnce();
    }
    // The usual wrong drop of `item` (WrongDrop with `holderTemplate`), then `back(manager, item)`
    // returns it, typically `&Derived::ItemToStartPosition`; without a template it returns at once.
    // Nothing runs after the shake when the manager or the item has gone meanwhile.
    template <typename Item, typename Back>
    void WrongDropThenReturn(const engine::Prefab& holderTemplate, Item* item, Back back) {
        Derived& self = static_cast<Derived&>(*this);
        if (!holderTemplate) {
            std::invoke(back, self, item);
            return;
        }
        engine::Ref<Derived> selfRef(&self);
        engine::Ref<Item> ref(item);
        WrongDrop(holderTemplate, &item->Object(), [selfRef, ref, back] {
            if (selfRef && ref) std::invoke(back, *selfRef.Get(), ref.Get());
        });
    }
    // The frame's state for the dump: the hint's wait (and its flag where the variant keeps one)
    // once the hint is bound, and whether the minigame is completed.
    void DescribeFrame(nlohmann::json& fields) const {
        if (hint_.Bound()) {
            fields["hintWaitTime"] = hint_.hintWaitTime;
            if (Derived::kFrame.hintVariant == HintVariant::RestartWithFlag ||
                Derived::kFrame.hintVariant == HintVariant::Idempotent)
                fields["hintActive"] = hint_.hintActive;
        }
        fields["completed"] = completed_;
    }

    HintHand hint_;
    bool completed_ = false;
};

}  // namespace minigames::shared::frame
