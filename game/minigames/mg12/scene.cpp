/*
 * Assembles the number shapes scene in code: camera and backdrop, five places with their pictures,
 * the sponge, the shared helpers and finally the manager that ties them together. The timeline
 * assets address objects by name path, so their paths must match the hierarchy that BuildPlace
 * creates. Each place gets its own timelines, but all of them play the same two shared assets. The
 * sprite pool collected at the end is what the board draws from in each round.
 */
#include "game/minigames/mg12/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_asset.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg12/game_manager.h"
#include "game/minigames/mg12/shape_to_match_component.h"
#include "game/minigames/mg12/shape_touch_component.h"
#include "game/minigames/mg12/shapes_handler_component.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg12 {

namespace {

// Draw orders from back to front: film, silhouettes, shadows, pictures, sponge. The manager adds 2
// to a spawned picture and 5 to a held one, so 10 can reach 17, still far below the sponge.
constexpr int kFilmOrder = -95;
constexpr int kSilhouetteOrder = 5;
constexpr int kPictureOrder = 10;  // its shadow one below
constexpr int kSpongeOrder = 1100;

// Half the view's height in world units. At 16:9 the view then reaches about 8.9 to either side,
// which holds the outermost places at 5.6.
constexpr float kCameraHalfHeight = 5.0f;
constexpr float kShadowAlpha = 0.28f;
constexpr engine::Vec3 kShadowOffset{0.12f, -0.18f, 0.0f};
constexpr float kPictureScale = 1.15f;
// The collider sits on the Front object, above the scaled Root and Size, so neither the spawn
// spring nor the breathing changes the touch area.
constexpr float kPictureRadius = 1.4f;

// Every silhouette lies at least 3 from the centre, where the pictures show up, and at least 3 from
// every other silhouette; the upper corners stay free for the home button and, at the end, the
// winning screen's trophy and star.
constexpr std::array<engine::Vec2, 5> kPlaces{
    {{-5.6f, 1.5f}, {0.0f, 3.2f}, {5.6f, 1.5f}, {-3.6f, -3.0f}, {3.6f, -3.0f}}};

constexpr float kSpawnTime = 0.55f;
constexpr float kBreatheTime = 1.8f;
constexpr float kSpongeTime = 1.6f;

using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddTimeline;

// The picture springs up from nothing, overshoots and settles.
std::shared_ptr<const engine::TimelineAsset> SpawnAsset() {
    auto t = std::make_shared<engine::TimelineAsset>();
    engine::KeyCurve s = engine::KeyCurve::Smooth(
        {{0.0f, 0.0f}, {0.22f, 1.18f}, {0.34f, 0.92f}, {0.45f, 1.04f}, {kSpawnTime, 1.0f}});
    // Paths start at the object that carries the timeline, here Front. Renaming Root, Size,
    // Picture or Shadow in BuildPlace would leave these tracks without a target.
    t->AddPropertyTrack("Spring", {{"Root", "scale.x", s}, {"Root", "scale.y", s}});
    t->duration = kSpawnTime;
    return t;
}

// The waiting picture swells gently; its shadow widens as if it lifted off the board.
std::shared_ptr<const engine::TimelineAsset> BreatheAsset() {
    auto t = std::make_shared<engine::TimelineAsset>();
    // The first and last keys are equal, so the loop has no visible jump.
    engine::KeyCurve s =
        engine::KeyCurve::Smooth({{0.0f, 1.0f}, {kBreatheTime * 0.5f, 1.06f}, {kBreatheTime, 1.0f}});
    t->AddPropertyTrack("Body", {{"Root/Size/Picture", "scale.x", s}, {"Root/Size/Picture", "scale.y", s}});
    engine::KeyCurve w =
        engine::KeyCurve::Smooth({{0.0f, 1.0f}, {kBreatheTime * 0.5f, 1.1f}, {kBreatheTime, 1.0f}});
    // The track changes only the shadow's scale; its alpha belongs to the fade in ShowShadow. The
    // shared name constant lets MuteShadowAlphaBreatheTrack find it.
    t->AddPropertyTrack(ShapeToMatchComponent::ShadowTrackName,
                        {{"Root/Size/Shadow", "scale.x", w}, {"Root/Size/Shadow", "scale.y", w}});
    t->duration = kBreatheTime;
    return t;
}

// The sponge sweeps over the board in three wide strokes, left to right and back.
std::shared_ptr<const engine::TimelineAsset> SpongeAsset() {
    auto t = std::make_shared<engine::TimelineAsset>();
    const float e = kSpongeTime;
    // Starts and ends at 15 to either side, beyond the edge of a 16:9 view, with the turning
    // points at 7, -7 and 7 in between. The height falls from 3 to -3, so each stroke covers a
    // lower band.
    engine::KeyCurve x = engine::KeyCurve::Smooth(
        {{0.0f, -15.0f}, {e * 0.3f, 7.0f}, {e * 0.55f, -7.0f}, {e * 0.8f, 7.0f}, {e, 15.0f}});
    engine::KeyCurve y = engine::KeyCurve::Smooth(
        {{0.0f, 3.0f}, {e * 0.3f, 2.6f}, {e * 0.55f, 0.0f}, {e * 0.8f, -2.8f}, {e, -3.0f}});
    engine::KeyCurve r = engine::KeyCurve::Smooth(
        {{0.0f, -20.0f}, {e * 0.3f, 15.0f}, {e * 0.55f, -15.0f}, {e * 0.8f, 15.0f}, {e, -10.0f}});
    t->AddPropertyTrack(
        "Stroke", {{"Sponge", "position.x", x}, {"Sponge", "position.y", y}, {"Sponge", "rotation", r}});
    // Hides the sponge just before the timeline ends, at 1.58 of 1.6 s. The timeline lives on the
    // parent rig, so it can switch on a sponge that starts inactive.
    t->AddActivationTrack("Show", "Sponge", {{0.0f, e - 0.02f}});
    t->duration = e;
    return t;
}

// Builds one place as Shape/Silhouette and Shape/Front/Root/Size with Shadow and Picture inside.
// Front is what moves, takes touches and carries the timelines; as a child of the place it covers
// the silhouette at local zero. The index must lie within kPlaces.
ShapeToMatchComponent* BuildPlace(engine::SceneObject* parent, int i,
                                  const std::shared_ptr<const engine::TimelineAsset>& spawn,
                                  const std::shared_ptr<const engine::TimelineAsset>& breathe) {
    engine::Runtime& rt = engine::Runtime::Current();
    const engine::Vec2 at = kPlaces[static_cast<std::size_t>(i)];
    engine::SceneObject* obj = AddObject("Shape" + std::to_string(i), parent, {at.x, at.y, 0.0f});

    engine::SceneObject* silhouette = rt.CreateObject("Silhouette", obj);
    // The same scale as the Size level below, so a snapped picture matches its silhouette in size.
    silhouette->transform.SetLocalScale(kPictureScale);
    engine::SpriteRenderer* silhouetteSprite = AddSprite(silhouette, "", kSilhouetteOrder);

    engine::SceneObject* front = rt.CreateObject("Front", obj);
    front->SetTag(shared::frame::kDraggableTag);
    front->AddComponent<engine::CircleCollider2D>()->radius = kPictureRadius;
    engine::SceneObject* root = rt.CreateObject("Root", front);
    // The size level: the spawn scales the root, the breathe the picture and its shadow.
    engine::SceneObject* size = rt.CreateObject("Size", root);
    // The fixed scale needs a level of its own, since the timelines write absolute scales to Root,
    // Picture and Shadow and would overwrite it there.
    size->transform.SetLocalScale(kPictureScale);
    engine::SceneObject* shadow = AddObject("Shadow", size, kShadowOffset);
    engine::SpriteRenderer* shadowSprite = AddSprite(shadow, "", kPictureOrder - 1);
    // This alpha is also what the place remembers in Awake as the full strength to fade back to.
    shadowSprite->color = {0.1f, 0.07f, 0.2f, kShadowAlpha};
    engine::SceneObject* picture = rt.CreateObject("Picture", size);
    engine::SpriteRenderer* pictureSprite = AddSprite(picture, "", kPictureOrder);

    auto* touch = front->AddComponent<ShapeTouchComponent>();
    // Stays off until the spawn has played; FrontSpawned turns it on.
    touch->SetEnabled(false);
    auto* place = obj->AddComponent<ShapeToMatchComponent>();
    place->frontSpriteRenderer = pictureSprite;
    place->shadowSpriteRenderer = shadowSprite;
    place->silhouetteSpriteRenderer = silhouetteSprite;
    place->frontGameObject = front;
    place->silhouetteGameObject = silhouette;
    place->spawnTimeline = AddTimeline(front, spawn, engine::TimelineWrap::Hold);
    place->breatheTimeline = AddTimeline(front, breathe, engine::TimelineWrap::Loop);
    place->shapeTouchComponent = touch;
    place->shadowGameObject = shadow;
    place->shapeFrontRoot = root;
    // The touch handlers receive only the touch component and reach the place through this link.
    touch->shapeToMatchComponent = place;
    return place;
}

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    engine::Camera* cam = shared::frame::MakeMainCamera(kCameraHalfHeight, {0.98f, 0.9f, 0.76f, 1.0f});

    // The film below is a child of the backdrop, so it follows whatever move or scale the backdrop
    // gets.
    engine::SceneObject* bg =
        shared::frame::AddBackdrop(nullptr, "bg-playroom", shared::frame::BackdropFit{true, false});
    // A pale film over the playroom keeps the eye on the numbers rather than on the toys.
    shared::frame::AddSquare(bg, "Film", {0.0f, 0.0f, -0.1f}, {40.0f, 30.0f}, {1.0f, 0.96f, 0.88f, 0.62f},
                             kFilmOrder);

    engine::SceneObject* boardObj = rt.CreateObject("Board");
    const std::shared_ptr<const engine::TimelineAsset> spawn = SpawnAsset();
    const std::shared_ptr<const engine::TimelineAsset> breathe = BreatheAsset();
    std::vector<ShapeToMatchComponent*> places;
    for (int i = 0; i < static_cast<int>(kPlaces.size()); ++i)
        places.push_back(BuildPlace(boardObj, i, spawn, breathe));
    auto* board = boardObj->AddComponent<ShapesHandlerComponent>();
    // The order of this list matters: silhouettes pop in from first to last, while pictures are
    // handed out from last to first, starting with the place at (3.6, -3).
    board->shapeToMatchComponents = places;

    engine::SceneObject* spongeRig = rt.CreateObject("SpongeRig");
    // The same position as the first keys of the sponge timeline, so the first stroke starts
    // without a jump.
    engine::SceneObject* sponge = AddObject("Sponge", spongeRig, {-15.0f, 3.0f, 0.0f});
    sponge->transform.SetLocalScale(2.6f);
    AddSprite(sponge, "sponge", kSpongeOrder);
    const std::array<engine::Vec3, 4> foam{
        {{-0.75f, 0.55f, 0.0f}, {0.7f, 0.6f, 0.0f}, {-0.6f, -0.65f, 0.0f}, {0.75f, -0.5f, 0.0f}}};
    for (std::size_t i = 0; i < foam.size(); ++i) {
        engine::SceneObject* bubble = AddObject("Foam" + std::to_string(i), sponge, foam[i]);
        // Gives 0.1, 0.14, 0.18 and 0.22, each multiplied by the sponge's own 2.6. As children,
        // the bubbles move, turn and hide with the sponge.
        bubble->transform.SetLocalScale(0.1f + 0.04f * static_cast<float>(i));
        AddSprite(bubble, "soap-bubble", kSpongeOrder + 1);
    }
    sponge->SetActive(false);
    engine::Timeline* spongeTimeline = AddTimeline(spongeRig, SpongeAsset(), engine::TimelineWrap::None);

    auto* touch = shared::frame::AddMultiTouchManager(cam);

    shared::frame::AddBrightStars();

    auto* wrongHolder = shared::wrong_holder::WrongHolderComponent::AddToScene();

    auto* manager = shared::frame::AddGameManager<GameManager>();
    // A number joins the pool only if both its picture and its silhouette are found. At least five
    // must be, or some places get no new sprites in a round.
    for (int n = 0; n <= 9; ++n) {
        const std::string name = "number-" + std::to_string(n);
        const engine::Sprite* front = engine::TryFindSprite(name);
        const engine::Sprite* silhouette = engine::TryFindSprite(name + "-silhouette");
        if (front && silhouette)
            manager->visualDataConfiguration.shapesVisualData.push_back({front, silhouette});
    }
    manager->roundsToSolve = 4;
    // The links must be set before the manager's Start, which returns without dealing when it has
    // no board.
    manager->mainShapesHandlerComponent = board;
    manager->multiTouchManagerComponent = touch;
    manager->spongePlayableDirector = spongeTimeline;
    manager->wrongHolderComponent = wrongHolder;
}

}  // namespace minigames::mg12
