#pragma once

#include <functional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"

namespace engine {
class BoxCollider2D;
class ParticleEmitter;
class SpriteRenderer;
class Timeline;
struct Sprite;
}  // namespace engine

namespace minigames::mg09 {

// One memory card: a picture side and a back, turned by its own timelines. The card's object
// carries the tag "mg09_card" and the collider; switching the collider is how one card is made
// tappable or not. The first child's first child is the part squashed while a finger presses it.
class CardComponent : public engine::Component {
  public:
    // Scene data.
    engine::SpriteRenderer* frontSpriteRenderer = nullptr;
    engine::SpriteRenderer* backSpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> cardFaces;  // by face id (40)
    std::vector<const engine::Sprite*> cardBacks;  // by back id
    engine::BoxCollider2D* boxCollider2D = nullptr;
    engine::Timeline* showCardFaceTimeline = nullptr;
    engine::Timeline* hideCardFaceTimeline = nullptr;
    engine::Timeline* shrinkCardTimeline = nullptr;
    engine::Timeline* wrongCardTimeline = nullptr;  // blinks and ends face down
    engine::Timeline* breatheTimeline = nullptr;    // loops by itself
    engine::ParticleEmitter* starParticleSystem = nullptr;

    TimeTrigger changeCardStateTimeTrigger;
    int backId = 0;
    int CardId = 0;
    bool found = false;  // set by the group when the card's pair is found

    void SetFront(int id);
    void SetBack(int id);
    // Turns the card face up or down with its timeline (at once when `instant`); `callback` runs
    // when the turn has finished.
    void ShowCardFace(bool show, bool instant, engine::Callback<void()> callback);
    void PlayShowCardTimeline(bool show, bool instant);
    // Plays the mismatch blink; returns its length in seconds.
    float PlayWrongCardTimeline();
    // A found pair: the card stops breathing and sparkles.
    void PlayCorrectCardOpen();
    void PlayShrinkCardTimeline();
    void SetInteractable(bool on);
    bool Interactable() const;
    int GetRandomBackId() const;
    void BurstStars(engine::Vec2 position);

    // Whether a turn or the blink is still running (the card is "busy").
    bool Turning() const;
    // Whether the picture side shows (after the turn's midpoint).
    bool FaceShown() const;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void StopTurns();
};

}  // namespace minigames::mg09
