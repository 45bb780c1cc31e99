#include "game/minigames/mg09/card_shape_group_component.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/anim/timeline.h"
#include "engine/core/describe.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_touch_controller.h"

namespace minigames::mg09 {

void CardShapeGroupComponent::Awake() {
    faceUpCards.reserve(2);  // turning a card during play allocates nothing
    SetCardsInteractable(false);
    PrepareCards();
    cardSpawnedCounter = 0;
    float length = 0.0f;
    if (spawnCardsTimeline) {
        spawnCardsTimeline->SetSignalHandler(kCardSpawnedSignal, [this] { CardSpawnedSignal(); });
        spawnCardsTimeline->Stop();
        spawnCardsTimeline->Evaluate();  // the cards wait at the deal's first pose
        spawnCardsTimeline->Play();
        length = spawnCardsTimeline->Duration();
    }
    spawnCardsTimeTrigger.Start(length, [this] {
        dealt_ = true;
        SetCardsInteractable(true);
    });
}

void CardShapeGroupComponent::Update() {
    // Taken before the timers run, because a callback, such as a listener of AllPairsFoundEvent,
    // may destroy this group; after that no member may be touched.
    engine::Liveness alive = LivenessFlag();
    spawnCardsTimeTrigger.Update();
    if (!*alive) return;
    shrinkMatchingCardsTimeTrigger.Update();
    if (!*alive) return;
    wrongCardsTimeTrigger.Update();
}

void CardShapeGroupComponent::PrepareCards() {
    faceUpCards.clear();
    cardFacesShown = 0;
    // Rounded down: 12 cards give 6 pairs, while 7 give 3 and the last card keeps the face it had.
    // It must not exceed NumberOfDifferentCardFaceItems, since the first p faces are taken from
    // the pool.
    const int p = static_cast<int>(cardComponents.size()) / 2;
    pairsToFind = p;
    engine::Random& rng = engine::Runtime::Current().Rng();
    // Face pool: every face id with a random key, stably sorted by it.
    std::vector<int> pool(NumberOfDifferentCardFaceItems);
    std::iota(pool.begin(), pool.end(), 0);
    rng.StableOrderByKey(pool);
    // The first p faces, twice, in a random order of the same kind.
    std::vector<int> goal(pool.begin(), pool.begin() + p);
    // With p = 3 and a pool starting 7, 2, 5 the goal is 7, 2, 5, 7, 2, 5 before mixing, so each
    // face comes exactly twice.
    goal.insert(goal.end(), pool.begin(), pool.begin() + p);
    rng.StableOrderByKey(goal);
    for (std::size_t i = 0; i < cardComponents.size(); ++i) {
        CardComponent* card = cardComponents[i];
        if (!card) continue;
        if (i < goal.size()) card->SetFront(goal[i]);
        card->found = false;
        card->ShowCardFace(false, true, nullptr);
    }
}

void CardShapeGroupComponent::SetCardBacks(int backId) {
    for (CardComponent* card : cardComponents)
        if (card) card->SetBack(backId);
}

CardComponent* CardShapeGroupComponent::CardOf(const engine::SceneObject* cardGameObject) const {
    for (CardComponent* card : cardComponents)
        if (card && &card->Object() == cardGameObject) return card;
    return nullptr;
}

void CardShapeGroupComponent::CardClicked(engine::SceneObject* cardGameObject) {
    // Two open cards are waiting for their verdict; a third would break the comparison.
    if (faceUpCards.size() >= 2) return;
    CardComponent* card = CardOf(cardGameObject);
    // Only a tappable card turns (a touch finds only those; a direct call is held to the same).
    if (!card || card->found || !card->Interactable()) return;
    // Tapping the single open card again closes it.
    const bool theOpenOne = faceUpCards.size() == 1 && faceUpCards.front() == card;
    ShowCardFace(card, !theOpenOne);
}

void CardShapeGroupComponent::ShowCardFace(CardComponent* card, bool show) {
    // Off for the length of the turn, so a card cannot be tapped again halfway.
    card->SetInteractable(false);
    // The callback is kept by the card, which may outlive this group, hence the Ref. The group's
    // own timers can capture this, as they are its members.
    engine::Ref<CardShapeGroupComponent> self(this);
    if (show) {
        // Added when the turn starts, not when it ends, so quick taps cannot open a third card.
        faceUpCards.push_back(card);
        if (faceUpCards.size() == 2) SetCardsInteractable(false);
        card->ShowCardFace(true, false, [self] {
            if (self) self->CardShownEndSignal();
        });
        return;
    }
    // The card leaves the open ones as soon as it starts closing, so a card opened while it still
    // turns is counted on its own (the count never waits for this hide to end).
    faceUpCards.clear();
    cardFacesShown = std::max(0, cardFacesShown - 1);
    engine::Ref<CardComponent> closing(card);
    card->ShowCardFace(false, false, [closing] {
        if (closing) closing->SetInteractable(true);
    });
}

void CardShapeGroupComponent::CardShownEndSignal() {
    // Open A, then B while A still turns: A's end sees 0 and compares nothing, B's end sees 1 and
    // starts the comparison. Both pictures are therefore fully shown before they are judged.
    const int before = cardFacesShown++;
    if (faceUpCards.empty()) return;
    if (before == 0 || faceUpCards.size() < 2) {
        faceUpCards.front()->SetInteractable(true);  // the one open card can be turned back
        return;
    }
    CompareFaceUpCards();
}

void CardShapeGroupComponent::CompareFaceUpCards() {
    if (faceUpCards.size() < 2) return;
    if (faceUpCards[0]->CardId == faceUpCards[1]->CardId)
        shrinkMatchingCardsTimeTrigger.Start(kJudgeDelay, [this] { MatchFound(); });
    else
        wrongCardsTimeTrigger.Start(kJudgeDelay, [this] { Mismatch(); });
}

void CardShapeGroupComponent::MatchFound() {
    for (CardComponent* card : faceUpCards) {
        // The first card may have been made tappable again when its turn ended, so both are
        // switched off here.
        card->SetInteractable(false);
        card->found = true;
        card->PlayCorrectCardOpen();
    }
    PlaySound("itemPlacedOk");
    faceUpCards.clear();
    cardFacesShown = 0;
    // Touch was closed when the second card opened. Found cards stay out of play through their
    // colliders and the found flag.
    SetCardsInteractable(true);
    if (--pairsToFind > 0) return;
    // Reuses the timer that has just fired for this match; it is free because faceUpCards is
    // already empty.
    shrinkMatchingCardsTimeTrigger.Start(kAllPairsFoundDelay, [this] { AllPairsFoundEvent.Raise(); });
}

void CardShapeGroupComponent::Mismatch() {
    float length = 0.0f;
    for (CardComponent* card : faceUpCards) {
        // Waits for the longer blink: 0.8 s and 1.0 s give 1.0 s.
        length = std::max(length, card->PlayWrongCardTimeline());
        PlaySound("blinkWrong");
    }
    // The blink ends with both cards face down; then they can be tapped again.
    wrongCardsTimeTrigger.Start(length, [this] {
        // Must come before the clear, since the list is the only record of which two cards to
        // free. Until then its size also makes CardClicked turn down every tap.
        for (CardComponent* card : faceUpCards) card->SetInteractable(true);
        faceUpCards.clear();
        cardFacesShown = 0;
        SetCardsInteractable(true);
    });
}

void CardShapeGroupComponent::CardSpawnedSignal() {
    const int before = cardSpawnedCounter++;
    // With 10 cards, signals 1 to 10 sound; later ones are only counted.
    if (before < static_cast<int>(cardComponents.size())) PlaySound("itemJumpToBox");
}

void CardShapeGroupComponent::SetCardsInteractable(bool on) {
    // Leaves the cards' colliders as they are, so a card switched off on its own stays off when
    // touch returns.
    if (cardTouchController) cardTouchController->SetEnabled(on);
}

bool CardShapeGroupComponent::CardsInteractable() const {
    return cardTouchController && cardTouchController->Enabled();
}

void CardShapeGroupComponent::Describe(nlohmann::json& fields) const {
    fields["cards"] = cardComponents.size();
    fields["faceUpCards"] = faceUpCards.size();
    PLAYMAP_DESCRIBE_MEMBERS(fields, cardFacesShown, pairsToFind, cardSpawnedCounter, dealt_);
    fields["touch"] = CardsInteractable();
}

}  // namespace minigames::mg09
