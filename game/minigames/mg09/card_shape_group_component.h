#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"

namespace engine {
class Timeline;
}

namespace minigames::mg09 {

class CardComponent;
class CardTouchController;

// One dealt group of face-down cards. On creation it deals them with its spawn timeline (taps off
// meanwhile) after giving them p random faces, each on two cards. Two cards may be open at a time:
// equal faces stay open with stars, different ones blink and close. When every pair is found,
// AllPairsFoundEvent is raised 0.85 s after the last match.
class CardShapeGroupComponent : public engine::Component {
  public:
    static constexpr int NumberOfDifferentCardFaceItems = 40;
    static constexpr float kJudgeDelay = 0.01f;
    static constexpr float kAllPairsFoundDelay = 0.85f;
    static constexpr const char* kCardSpawnedSignal = "CardSpawnedSignal";

    // Scene data.
    std::vector<CardComponent*> cardComponents;  // fixed order, an even number
    CardTouchController* cardTouchController = nullptr;
    engine::Timeline* spawnCardsTimeline = nullptr;

    std::vector<CardComponent*> faceUpCards;  // 0, 1 or 2
    int cardFacesShown = 0;                   // finished face-up turns of the open cards
    TimeTrigger spawnCardsTimeTrigger;
    TimeTrigger shrinkMatchingCardsTimeTrigger;
    TimeTrigger wrongCardsTimeTrigger;
    int pairsToFind = 0;
    int cardSpawnedCounter = 0;
    engine::Event<> AllPairsFoundEvent;

    void SetCardBacks(int backId);
    void CardClicked(engine::SceneObject* cardGameObject);
    void CardShownEndSignal();
    void CardSpawnedSignal();
    void SetCardsInteractable(bool on);
    bool CardsInteractable() const;

    // The card component of one of this group's card objects, or null.
    CardComponent* CardOf(const engine::SceneObject* cardGameObject) const;
    // Whether the deal is over (taps were switched on after the spawn timeline).
    bool Dealt() const { return dealt_; }
    bool Solved() const { return pairsToFind == 0 && dealt_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void PrepareCards();
    void ShowCardFace(CardComponent* card, bool show);
    void CompareFaceUpCards();
    void MatchFound();
    void Mismatch();

    bool dealt_ = false;
};

}  // namespace minigames::mg09
