/*
 * Gives every minigame type that has no registered scene a simple "Coming soon!" scene.
 * Registration runs through all types by number and skips names already taken, so the finished
 * minigames have to be registered first to be kept. When such a scene is opened, its builder makes
 * the camera, backdrop, badge, stars and sign, and hands the badge and stars to
 * ComingSoonComponent, which moves them.
 */
#include "game/minigames/placeholder/placeholder_minigames.h"

#include <array>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/app/minigame_type.h"
#include "game/menu/minigame_icon_data.h"
#include "game/minigames/placeholder/coming_soon_component.h"

namespace {

// The backdrop that the minigame will have.
const char* BackdropOf(MinigameType type) {
    // There is no default case, so a compiler with switch warnings on can point out a new minigame
    // type that lacks a backdrop.
    switch (type) {
        case MinigameType::ArcticPuzzle:
            return "bg-arctic";
        case MinigameType::SavannahPuzzle:
            return "bg-savannah";
        case MinigameType::SnailScooterColors:
            return "bg-garden";
        case MinigameType::LaundryColors:
            return "bg-laundry";
        case MinigameType::BusShapes:
            return "bg-road";
        case MinigameType::CookingIngredientSelecting:
            return "bg-kitchen";
        case MinigameType::BeeFlowerMatching:
            return "bg-meadow";
        case MinigameType::Cupcakes:
            return "bg-shop";
        case MinigameType::Pairs:
            return "bg-playroom";
        case MinigameType::HotAirBalloonShapes:
            return "bg-sky";
        case MinigameType::Puzzle:
            return "bg-playroom";
        case MinigameType::NumberShapes:
            return "bg-playroom";
        case MinigameType::AeroplaneColors:
            return "bg-sky";
        case MinigameType::DressUp:
            return "bg-studio";
        case MinigameType::ToolSizes:
            return "bg-workshop";
    }
    // Reached only by a value outside the cases above; the caller still gets a usable name.
    return "bg-meadow";
}

// Position and scale are local, so under a parent they are multiplied by the parent's own scale.
engine::SceneObject* Sprite(const std::string& name, const char* sprite, int order, engine::Vec3 at,
                            float scale, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine::Runtime::Current().CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    o->transform.SetLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::FindSprite(sprite);
    r->sortingOrder = order;
    return o;
}

// Everything here lies at z = 0, so the sorting orders decide what covers what: backdrop 0, badge
// 10, icon 11, stars 12.
void BuildComingSoon(MinigameType type) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // Set back along z, so that the sprites at z = 0 lie away from the camera's own plane.
    cam->transform.SetLocalPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>()->orthographicSize = 6.0f;
    rt.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    Sprite("Backdrop", BackdropOf(type), 0, {0, 0, 0}, 1.0f);

    engine::SceneObject* root = rt.CreateObject("ComingSoon");
    auto* soon = root->AddComponent<ComingSoonComponent>();
    engine::SceneObject* picture = Sprite("Badge", "menu-badge", 10, {0.0f, 0.6f, 0.0f}, 2.1f, root);
    // As a child of the badge the icon rocks along with it and takes on its scale: 0.62 * 2.1
    // gives about 1.3, and the 0.08 offset becomes about 0.17.
    Sprite("Picture", MenuIconsConfiguration::IconSpriteName(type), 11, {0.0f, 0.08f, 0.0f}, 0.62f, picture);
    soon->picture = engine::Ref<engine::SceneObject>(picture);
    constexpr std::array<engine::Vec3, 4> kStars{
        {{-3.6f, 2.6f, 0}, {3.7f, 2.2f, 0}, {-3.1f, -1.6f, 0}, {3.3f, -1.9f, 0}}};
    // Paired with kStars by index, so the two lists must keep the same length.
    const char* starSprites[] = {"sparkles", "glowing-star", "star", "sparkles"};
    for (size_t i = 0; i < kStars.size(); ++i) {
        // The 0.6 is only a starting scale; the component's Update overwrites it.
        engine::SceneObject* s =
            Sprite("Star" + std::to_string(i), starSprites[i], 12, kStars[i], 0.6f, root);
        soon->stars.push_back(engine::Ref<engine::SceneObject>(s));
    }

    // "Coming soon!" for the grown-ups, on a sign under the picture.
    engine::SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* sign = rt.CreateObject("ComingSoonSign", canvas);
    auto* element = sign->AddComponent<engine::UiElement>();
    // Anchor and pivot both sit at the bottom centre, so the sign starts 80 above the canvas's
    // lower edge and, being 200 high, ends at 280.
    element->SetAnchor({0.5f, 0.0f});
    element->pivot = {0.5f, 0.0f};
    element->anchoredPosition = {0.0f, 80.0f};
    element->sizeDelta = {760.0f, 200.0f};
    auto* plate = sign->AddComponent<engine::UiImage>();
    plate->sprite = engine::FindSprite("ui-tab");
    // Neither the plate nor its text takes touches, so the sign cannot block what lies beneath it.
    plate->raycastTarget = false;
    engine::SceneObject* label = rt.CreateObject("Text", sign);
    auto* labelElement = label->AddComponent<engine::UiElement>();
    // Anchors at opposite corners with a zero sizeDelta stretch the label to the sign's full size,
    // whatever that is; the text is then shifted up by 8.
    labelElement->anchorMin = {0.0f, 0.0f};
    labelElement->anchorMax = {1.0f, 1.0f};
    labelElement->sizeDelta = {0.0f, 0.0f};
    labelElement->anchoredPosition = {0.0f, 8.0f};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Coming soon!";
    text->fontSize = 92.0f;
    text->bold = true;
    text->color = {0.24f, 0.21f, 0.36f, 1.0f};
    text->raycastTarget = false;
}

}  // namespace

void RegisterPlaceholderMinigames(engine::Runtime& runtime) {
    // The cast relies on the minigame types being numbered from 0 to kMinigameCount - 1 without
    // gaps.
    for (int v = 0; v < kMinigameCount; ++v) {
        auto type = static_cast<MinigameType>(v);
        std::string name = SceneNameOf(type);
        if (runtime.IsSceneRegistered(name)) continue;
        // The type is captured by value because the builder runs later, when the loop variable is
        // gone.
        runtime.RegisterScene(name, [type](engine::Scene&) { BuildComingSoon(type); });
    }
}
