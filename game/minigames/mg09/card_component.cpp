/*
 * Runs a card's turns, its wrong, correct and shrink effects, and its touchability. Each turn
 * stops the other turn timelines before it plays, while a separate timer, advanced by Update,
 * delivers the callback of ShowCardFace. The card keeps no flag for its visible side or for being
 * touchable: both are read back from the scene objects.
 */
#include "game/minigames/mg09/card_component.h"

#include <nlohmann/json.hpp>

#include "engine/anim/timeline.h"
#include "engine/core/describe.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"

namespace minigames::mg09 {

namespace {

constexpr int kStarsMin = 12;
constexpr int kStarsMax = 25;
constexpr float kHopScale = 1.12f;
constexpr float kHopTime = 0.14f;

float Length(const engine::Timeline* t) {
    return t ? t->Duration() : 0.0f;
}

// Starts a timeline from its beginning, or puts it on its end pose at once.
void PlayFrom(engine::Timeline* t, bool toEnd) {
    if (!t) return;
    t->Stop();
    // The clock is set after Stop and before Play, so a replay never continues from where an
    // earlier run was left. For the end pose, Evaluate applies it right here instead of waiting
    // for the timeline's next update.
    t->SetTime(toEnd ? t->Duration() : 0.0f);
    if (toEnd) t->Evaluate();
    t->Play();
}

}  // namespace

void CardComponent::Awake() {
    // Cards of one group do not breathe in step.
    if (breatheTimeline)
        breatheTimeline->SetTime(engine::Runtime::Current().Rng().Range(0.0f, breatheTimeline->Duration()));
}

void CardComponent::Update() {
    changeCardStateTimeTrigger.Update();
}

void CardComponent::SetFront(int id) {
    CardId = id;
    // An id outside the list leaves the old picture in place, although CardId has already changed.
    if (frontSpriteRenderer && id >= 0 && id < static_cast<int>(cardFaces.size()))
        frontSpriteRenderer->sprite = cardFaces[static_cast<std::size_t>(id)];
}

void CardComponent::SetBack(int id) {
    backId = id;
    if (backSpriteRenderer && id >= 0 && id < static_cast<int>(cardBacks.size()))
        backSpriteRenderer->sprite = cardBacks[static_cast<std::size_t>(id)];
}

void CardComponent::ShowCardFace(bool show, bool instant, engine::Callback<void()> callback) {
    PlayShowCardTimeline(show, instant);
    engine::Timeline* t = show ? showCardFaceTimeline : hideCardFaceTimeline;
    // The wait is the length of the timeline just started, or zero when the turn is instant or
    // that timeline is missing. The timer belongs to this method alone: PlayShowCardTimeline and
    // PlayWrongCardTimeline neither start nor stop it.
    changeCardStateTimeTrigger.Start(instant ? 0.0f : Length(t), std::move(callback));
    if (!instant) PlaySound("spawnWhoosh");
}

void CardComponent::PlayShowCardTimeline(bool show, bool instant) {
    StopTurns();
    PlayFrom(show ? showCardFaceTimeline : hideCardFaceTimeline, instant);
}

float CardComponent::PlayWrongCardTimeline() {
    StopTurns();
    PlayFrom(wrongCardTimeline, false);
    // The caller gets the length so it can time what follows; it is 0 when the card has no such
    // timeline.
    return Length(wrongCardTimeline);
}

void CardComponent::PlayCorrectCardOpen() {
    if (breatheTimeline) {
        breatheTimeline->Stop();
        breatheTimeline->Evaluate();  // back to the resting size
    }
    // A little hop of joy.
    if (Object().ChildCount() > 0) {
        engine::SceneObject* body = Object().Child(0);
        engine::Ref<engine::SceneObject> ref(body);
        // Ends a hop still in progress, so two tweens never pull at the same scale. The full hop
        // takes 0.14 s up and 0.14 s down, and the Ref guards the second half in case the body is
        // destroyed during the first.
        engine::Tween::Kill(body);
        engine::Tween::Scale(body, kHopScale, kHopTime).SetEase(engine::Ease::OutSine).OnComplete([ref] {
            if (ref) engine::Tween::Scale(ref.Get(), 1.0f, kHopTime).SetEase(engine::Ease::InOutSine);
        });
    }
    engine::Vec3 p = Object().transform.Position();
    BurstStars({p.x, p.y});
}

void CardComponent::PlayShrinkCardTimeline() {
    if (breatheTimeline) breatheTimeline->Stop();
    PlayFrom(shrinkCardTimeline, false);
}

void CardComponent::SetInteractable(bool on) {
    if (boxCollider2D) boxCollider2D->SetEnabled(on);
}

bool CardComponent::Interactable() const {
    return boxCollider2D && boxCollider2D->Enabled();
}

int CardComponent::GetRandomBackId() const {
    return engine::Runtime::Current().Rng().Range(0, static_cast<int>(cardBacks.size()));
}

void CardComponent::BurstStars(engine::Vec2 position) {
    if (!starParticleSystem) return;
    engine::Transform& t = starParticleSystem->GetTransform();
    // Only x and y move to the card; the emitter keeps its own z and with it its depth.
    t.SetPosition({position.x, position.y, t.Position().z});
    starParticleSystem->emissionEnabled = true;
    starParticleSystem->SetBursts({{0.0f, kStarsMin, kStarsMax}});
    starParticleSystem->Play();
}

bool CardComponent::Turning() const {
    for (const engine::Timeline* t : {showCardFaceTimeline, hideCardFaceTimeline, wrongCardTimeline})
        if (t && t->IsPlaying()) return true;
    // The timer counts too, so a card whose turn was cut short by StopTurns still reports turning
    // until the timer ends.
    return changeCardStateTimeTrigger.timerRunning;
}

bool CardComponent::FaceShown() const {
    // Tests the whole parent chain, so the face also counts as hidden while the card itself is
    // inactive.
    return frontSpriteRenderer && frontSpriteRenderer->Object().ActiveInHierarchy();
}

void CardComponent::StopTurns() {
    for (engine::Timeline* t : {showCardFaceTimeline, hideCardFaceTimeline, wrongCardTimeline})
        if (t) t->Stop();
}

void CardComponent::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, CardId, backId);
    fields["faceShown"] = FaceShown();
    fields["interactable"] = Interactable();
    fields["turning"] = Turning();
}

}  // namespace minigames::mg09
