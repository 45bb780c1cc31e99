/*
 * Builds one memory card as a small object tree and makes the timeline assets that animate it. The
 * pictures and the five timelines are made once and handed to BuildCard through shared pointers,
 * so the cards share the same assets while each gets its own set of timeline players. The tracks
 * address their targets by object path, so the names BuildCard gives its children must match the
 * path constants and the "Body" used in the tracks. Each kind of motion has its own level of the
 * tree: breathing and shrinking scale Body, the finger squash scales Press, and turning works on
 * Flip.
 */
#include "game/minigames/mg09/card_template.h"

#include <numbers>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_asset.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_touch_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg09 {

namespace {

constexpr float kTurn = 0.4f;  // a whole turn; the picture changes sides half-way
constexpr float kHalfTurn = kTurn / 2.0f;
constexpr float kBlink = 0.5f;  // the mismatch shake before the wrong card closes
constexpr float kBreathe = 2.4f;
constexpr float kFaceScale = 0.9f;

// Paths start below the card object. Renaming or moving a child in BuildCard without changing
// these leaves the tracks without their targets.
const char* const kFlip = "Body/Press/Flip";
const char* const kFront = "Body/Press/Flip/Front";
const char* const kBack = "Body/Press/Flip/Back";

// The width of a card turning about its vertical axis from `start`: cos-shaped, edge-on half-way.
engine::KeyCurve TurnWidth(float start) {
    // Steepness of a quarter cosine where it reaches zero: (pi / 2) / 0.2 s, about 7.85 per
    // second. The middle key arrives with minus this slope and leaves with plus, so the width
    // bounces off zero instead of going negative, which would mirror the picture. The flat outer
    // keys make it start and stop gently; a quarter through the turn the curve gives about 0.70,
    // close to the cosine's 0.71.
    const float slope = std::numbers::pi_v<float> / 2.0f / kHalfTurn;
    return engine::KeyCurve({{start, 1.0f, 0.0f, 0.0f},
                             {start + kHalfTurn, 0.0f, -slope, slope},
                             {start + kTurn, 1.0f, 0.0f, 0.0f}},
                            engine::CurveMode::Hermite);
}

// The card lifts a little while it turns.
engine::KeyCurve TurnLift(float start) {
    // The peak of 1.08 falls on the half-turn key, the same moment TurnWidth reaches zero, so both
    // curves must keep using kHalfTurn.
    return engine::KeyCurve::Smooth({{start, 1.0f}, {start + kHalfTurn, 1.08f}, {start + kTurn, 1.0f}});
}

// Opening and closing use the same motion and differ only in which side is active in which half.
// For show, Back is on from 0 to 0.2 s and Front from 0.2 to 0.4 s; for hide the two swap. The
// change happens while the width is zero, so the switch of pictures is not seen.
std::shared_ptr<engine::TimelineAsset> Turn(bool show) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->AddPropertyTrack("Turn", {{kFlip, "scale.x", TurnWidth(0.0f)}, {kFlip, "scale.y", TurnLift(0.0f)}});
    t->AddActivationTrack("Front", kFront,
                          {show ? engine::TimeRange{kHalfTurn, kTurn} : engine::TimeRange{0.0f, kHalfTurn}});
    t->AddActivationTrack("Back", kBack,
                          {show ? engine::TimeRange{0.0f, kHalfTurn} : engine::TimeRange{kHalfTurn, kTurn}});
    t->duration = kTurn;
    return t;
}

// Shakes and glows red twice, then turns face down.
std::shared_ptr<engine::TimelineAsset> Wrong() {
    auto t = std::make_shared<engine::TimelineAsset>();
    // The last key brings the rotation back to 0 at 0.46 s, a little before the turn starts at 0.5
    // s, so the card turns upright.
    t->AddPropertyTrack("Shake", {{kFlip, "rotation",
                                   engine::KeyCurve::Smooth({{0.0f, 0.0f},
                                                             {0.08f, -9.0f},
                                                             {0.18f, 9.0f},
                                                             {0.28f, -9.0f},
                                                             {0.38f, 7.0f},
                                                             {kBlink - 0.04f, 0.0f}})}});
    // Halving green and blue while red is untouched tints towards red. The dips at 0.12 s and 0.36
    // s are the two glows, and the curve is back at 1 when the turn begins.
    engine::KeyCurve glow =
        engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.12f, 0.5f}, {0.24f, 1.0f}, {0.36f, 0.5f}, {kBlink, 1.0f}});
    t->AddPropertyTrack("Blink", {{kFront, "color.g", glow}, {kFront, "color.b", glow}});
    t->AddPropertyTrack("Turn",
                        {{kFlip, "scale.x", TurnWidth(kBlink)}, {kFlip, "scale.y", TurnLift(kBlink)}});
    // The picture stays up through the shake and the first half of the turn, until 0.7 s; the back
    // then shows until the end at 0.9 s. CardShapeGroupComponent::Mismatch waits for the length
    // the card reports before it allows taps again.
    t->AddActivationTrack("Front", kFront, {{0.0f, kBlink + kHalfTurn}});
    t->AddActivationTrack("Back", kBack, {{kBlink + kHalfTurn, kBlink + kTurn}});
    t->duration = kBlink + kTurn;
    return t;
}

// Swells to 1.08 in the first 0.1 s, then collapses to nothing at 0.35 s. It scales Body, so
// Stars, which hangs directly under the card, keeps its size. Breathe writes the same two
// properties, so the two should not run together.
std::shared_ptr<engine::TimelineAsset> Shrink() {
    auto t = std::make_shared<engine::TimelineAsset>();
    engine::KeyCurve c = engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.1f, 1.08f}, {0.35f, 0.0f}});
    t->AddPropertyTrack("Shrink", {{"Body", "scale.x", c}, {"Body", "scale.y", c}});
    return t;
}

// The first and last keys are equal, so the loop restarts without a jump. Height grows by 4% and
// width by 2.5%, both peaking at 1.2 s.
std::shared_ptr<engine::TimelineAsset> Breathe() {
    auto t = std::make_shared<engine::TimelineAsset>();
    engine::KeyCurve w =
        engine::KeyCurve::Smooth({{0.0f, 1.0f}, {kBreathe * 0.5f, 1.025f}, {kBreathe, 1.0f}});
    engine::KeyCurve h = engine::KeyCurve::Smooth({{0.0f, 1.0f}, {kBreathe * 0.5f, 1.04f}, {kBreathe, 1.0f}});
    t->AddPropertyTrack("Breathe", {{"Body", "scale.x", w}, {"Body", "scale.y", h}});
    t->duration = kBreathe;
    return t;
}

using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddTimeline;

}  // namespace

// The position in the list is the face id: 0 is "dog-face", 39 is "rainbow".
// CardShapeGroupComponent draws ids from 0 up to NumberOfDifferentCardFaceItems, so the list must
// stay as long as that constant.
const std::vector<const char*>& CardFaceNames() {
    static const std::vector<const char*> kNames{
        "dog-face", "cat-face",   "mouse-face",  "rabbit-face", "fox",      "bear",          "panda",
        "koala",    "tiger-face", "lion",        "cow-face",    "pig-face", "frog",          "monkey-face",
        "chicken",  "penguin",    "baby-chick",  "duck",        "owl",      "horse-face",    "unicorn",
        "honeybee", "butterfly",  "lady-beetle", "turtle",      "octopus",  "tropical-fish", "spouting-whale",
        "elephant", "giraffe",    "automobile",  "fire-engine", "tractor",  "rocket",        "red-apple",
        "banana",   "strawberry", "watermelon",  "soccer-ball", "rainbow"};
    return kNames;
}

// Each lookup result is pushed whatever it is, which keeps every picture at the index of its id;
// skipping a failed one would shift all later ids.
CardPictures LoadCardPictures() {
    CardPictures p;
    for (const char* name : CardFaceNames()) p.faces.push_back(engine::TryFindSprite(name));
    for (const char* name : {"card-back-1", "card-back-2", "card-back-3"})
        p.backs.push_back(engine::TryFindSprite(name));
    p.plate = engine::TryFindSprite("card-plate");
    return p;
}

CardTimelines MakeCardTimelines() {
    // The order must follow the fields of CardTimelines: show, hide, shrink, wrong, breathe. They
    // all have the same type, so a swapped pair would still compile.
    return {Turn(true), Turn(false), Shrink(), Wrong(), Breathe()};
}

engine::SceneObject* BuildCard(engine::SceneObject* parent, const std::string& name,
                               const std::shared_ptr<const CardPictures>& pictures,
                               const std::shared_ptr<const CardTimelines>& timelines) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* card = rt.CreateObject(name, parent);
    card->SetTag(CardTouchController::kCardTag);
    // Body must be created before Stars, and Press must be the first child of Body:
    // CardTouchController::SetPressed finds the part to squash by child index, not by name.
    engine::SceneObject* body = rt.CreateObject("Body", card);
    engine::SceneObject* press = rt.CreateObject("Press", body);
    engine::SceneObject* flip = rt.CreateObject("Flip", press);
    engine::SceneObject* back = rt.CreateObject("Back", flip);
    engine::SceneObject* front = rt.CreateObject("Front", flip);
    engine::SceneObject* face = rt.CreateObject("Face", front);
    // The picture is drawn at 90% so that a margin of the plate stays around it. As a child of
    // Front it turns and switches on and off with the plate.
    face->transform.SetLocalScale(kFaceScale);
    engine::SceneObject* stars = AddObject("Stars", card, {0.0f, 0.0f, -1.0f});

    auto* c = card->AddComponent<CardComponent>();
    // The first back is only a starting picture until SetBack chooses one; with no backs loaded
    // the renderer starts empty.
    c->backSpriteRenderer =
        AddSprite(back, pictures->backs.empty() ? nullptr : pictures->backs.front(), kCardOrder);
    AddSprite(front, pictures->plate, kCardOrder);
    // One order above the plate, so the picture is drawn over it. It has no sprite until the group
    // deals a face with SetFront.
    c->frontSpriteRenderer = AddSprite(face, nullptr, kCardOrder + 1);
    c->cardFaces = pictures->faces;
    c->cardBacks = pictures->backs;
    // The collider sits on the card object itself, which carries the tag CardAt checks. The tracks
    // made here move only Body and what lies below it, so the tappable area keeps its full size
    // even when a turning card is edge-on.
    c->boxCollider2D = card->AddComponent<engine::BoxCollider2D>();
    c->boxCollider2D->size = kCardSize;
    c->showCardFaceTimeline = AddTimeline(card, timelines->show, engine::TimelineWrap::None, false);
    c->hideCardFaceTimeline = AddTimeline(card, timelines->hide, engine::TimelineWrap::None, false);
    c->shrinkCardTimeline = AddTimeline(card, timelines->shrink, engine::TimelineWrap::None, false);
    c->wrongCardTimeline = AddTimeline(card, timelines->wrong, engine::TimelineWrap::None, false);
    c->breatheTimeline = AddTimeline(card, timelines->breathe, engine::TimelineWrap::Loop, true);
    c->starParticleSystem = shared::particles::VfxBrightStars::AddStarsEmitter(stars, kCardStarsOrder);
    return card;
}

}  // namespace minigames::mg09
