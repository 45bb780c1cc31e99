/*
 * Plays pairs from a memory filled only with faces seen open. A call drops that memory when the
 * group has changed, waits until the cards are still, stores the open faces and then picks in
 * three passes: a known match, an unseen card, any other card. A pair takes two calls, the second
 * finding the partner of the card the first one opened.
 */
#include "game/autoplay/mg09_strategy.h"

#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_shape_group_component.h"
#include "game/minigames/mg09/game_manager.h"

namespace autoplay {

using minigames::mg09::CardComponent;
using minigames::mg09::CardShapeGroupComponent;
using minigames::mg09::GameManager;

// The result -1 means "not seen", and callers test for a value below 0, so card ids must not be
// negative.
int PairsStrategy::KnownFace(const CardComponent* card) const {
    for (const Seen& s : seen_)
        if (s.card.Get() == card) return s.face;
    return -1;
}

void PairsStrategy::Remember(CardComponent* card) {
    if (KnownFace(card) < 0) seen_.push_back({engine::Ref<CardComponent>(card), card->CardId});
}

std::optional<Gesture> PairsStrategy::Next() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    CardShapeGroupComponent* group = gm->currentCardShapeGroupComponent;
    if (!group || !group->Alive()) return std::nullopt;
    if (group_.Get() != group) {  // a new group: nothing of it is known yet
        group_ = engine::Ref<CardShapeGroupComponent>(group);
        seen_.clear();
    }
    if (!group->Dealt() || !group->CardsInteractable() || group->Solved()) return std::nullopt;
    for (CardComponent* card : group->cardComponents) {
        // Leaving halfway through the loop does no harm: faces already stored stay, and Remember
        // skips them next time.
        if (card->Turning()) return std::nullopt;
        if (card->FaceShown()) Remember(card);
    }
    std::vector<CardComponent*> tappable;
    for (CardComponent* card : group->cardComponents)
        if (!card->found && card->Interactable()) tappable.push_back(card);
    // With no card or several face up there is no single partner to look for, so the search is for
    // a whole pair.
    const CardComponent* open = group->faceUpCards.size() == 1 ? group->faceUpCards.front() : nullptr;
    CardComponent* pick = nullptr;
    for (CardComponent* a : tappable) {  // a known pair (or the partner of the open card)
        if (pick) break;
        if (a == open || KnownFace(a) < 0) continue;
        if (open) {
            if (KnownFace(a) == open->CardId) pick = a;
            continue;
        }
        // With known faces 3, 5, 3 the first card is picked here; once it is open, the branch
        // above finds the other 3.
        for (CardComponent* b : tappable)
            if (b != a && KnownFace(b) == KnownFace(a)) pick = a;
    }
    for (CardComponent* c : tappable)  // else a card not seen yet
        if (!pick && c != open && KnownFace(c) < 0) pick = c;
    for (CardComponent* c : tappable)  // else any other card
        if (!pick && c != open) pick = c;
    if (!pick) return std::nullopt;
    engine::Vec2 at = ScreenOf(pick->GetTransform().Position());
    if (!OnScreen(at)) return std::nullopt;
    return Gesture::Tap(at);
}

}  // namespace autoplay
