/*
 * Shows a hand gliding from a start to a goal after a wait, to hint at a move. Bind must come
 * first, since StartHint does nothing without an owner. StartHint starts or stops the HintTimer
 * sequence on that owner, with the variant deciding how repeated calls behave, and HintTimer asks
 * chooseMove for a fresh move each round.
 */
#include "game/shared/frame/hint_hand.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace minigames::shared::frame {

void HintHand::Bind(engine::Component* owner, engine::SceneObject* hand, HintVariant v, float glide,
                    std::function<std::optional<HintMove>()> choose) {
    owner_ = owner;
    hintHand = engine::Ref<engine::SceneObject>(hand);
    variant = v;
    glideTime = glide;
    chooseMove = std::move(choose);
}

float HintHand::HalfHandWidth() const {
    engine::SceneObject* hand = hintHand.Get();
    if (!hand) return 0.0f;
    auto* r = hand->GetComponent<engine::SpriteRenderer>();
    if (!r) r = hand->GetComponentInChildren<engine::SpriteRenderer>();
    return r ? r->GetBounds().Size().x * 0.5f : 0.0f;
}

void HintHand::Stop() {
    // The sequence is stopped through its owner, so that is done only while the owner is alive;
    // the handle is dropped either way.
    if (hintCoroutine_ && owner_ && owner_->Alive()) owner_->StopSequence(hintCoroutine_);
    hintCoroutine_.Reset();
}

void HintHand::HideHand() {
    if (engine::SceneObject* hand = hintHand.Get()) hand->SetActive(false);
}

void HintHand::StartHint(bool b) {
    if (!owner_) return;
    switch (variant) {
        case HintVariant::RestartWithFlag:
            if (b) {
                Stop();
                hintCoroutine_ = owner_->StartSequence(HintTimer());
                hintActive = true;
            } else if (hintActive) {
                Stop();
                HideHand();
                hintActive = false;
            }
            break;
        case HintVariant::Restart:
        case HintVariant::RestartSinceFirst:
            if (b) {
                Stop();
                hintCoroutine_ = owner_->StartSequence(HintTimer());
                // For RestartSinceFirst, a stop request before the first start leaves the hand
                // untouched.
                everStarted_ = true;
            } else if (variant == HintVariant::Restart || everStarted_) {
                Stop();
                HideHand();
            }
            break;
        case HintVariant::Idempotent:
            // Repeating the same value lets the running wait go on, where the other variants would
            // start it afresh.
            if (b == hintActive) return;
            Stop();
            if (b)
                hintCoroutine_ = owner_->StartSequence(HintTimer());
            else
                HideHand();
            hintActive = b;
            break;
    }
}

engine::Sequence HintHand::HintTimer() {
    co_await engine::Seconds(hintWaitTime);
    for (;;) {
        std::optional<HintMove> move = chooseMove ? chooseMove() : std::nullopt;
        // No move to show, or a destroyed hand, ends the hints until StartHint starts a new
        // sequence.
        if (!hintHand || !move) break;
        // The first wait applies once; this value also stays for sequences started later.
        hintWaitTime = kLaterWait;
        for (int pass = 0; pass < 2; ++pass) {
            // The hand can be destroyed during a pause, so it is tested again after waiting.
            if (!hintHand) break;
            hintHand->transform.SetPosition(move->start);
            hintHand->SetActive(true);
            co_await engine::Seconds(pass == 0 ? 0.3 : 0.5);
            if (!hintHand) break;
            // Ends an earlier glide that would otherwise keep pulling the hand. The hand is hidden
            // 2.5 s later, so a longer glideTime is cut short.
            engine::Tween::Kill(hintHand.Get());
            engine::Tween::Move(hintHand.Get(), move->goal, glideTime).SetEase(engine::Ease::InOutSine);
            co_await engine::Seconds(2.5);
            HideHand();
            // One round of two passes takes 0.3 + 2.5 + 0.5 + 0.5 + 2.5 = 6.3 s before the next
            // wait.
            if (pass == 0) co_await engine::Seconds(0.5);
        }
        co_await engine::Seconds(hintWaitTime);
    }
    // Drops the handle of the finished sequence, so a later Stop doesn't act on it.
    hintCoroutine_.Reset();
}

}  // namespace minigames::shared::frame
