/*
 * Makes the templates for card groups: the table layouts, a deal animation for each and a factory
 * that builds the finished group. Layout position i, the object named Card plus i, its timeline
 * path and cardComponents[i] all mean the same card and have to stay in step. Each call of the
 * factory creates a new object tree, while pictures, card timelines and the deal animation are
 * shared between calls.
 */
#include "game/minigames/mg09/group_templates.h"

#include <string>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_asset.h"
#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_shape_group_component.h"
#include "game/minigames/mg09/card_template.h"
#include "game/minigames/mg09/card_touch_controller.h"

namespace minigames::mg09 {

namespace {

constexpr engine::Vec2 kDeck{0.0f, -10.5f};  // below the table on every screen shape
constexpr float kFirstCard = 0.15f;
constexpr float kBetweenCards = 0.16f;
// A flight lasts longer than the gap between starts, so up to three cards are in the air at once.
constexpr float kFlight = 0.45f;
constexpr float kAfterLastCard = 0.1f;

// Card i leaves the deck at 0.15 + 0.16 * i seconds and lands 0.45 s later. With four cards the
// last one starts at 0.63 s and lands at 1.08 s, and the timeline ends at 1.18 s.
std::shared_ptr<const engine::TimelineAsset> DealTimeline(const CardLayout& layout) {
    auto t = std::make_shared<engine::TimelineAsset>();
    std::vector<engine::AnimEvent> signals;
    float end = 0.0f;
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        const std::string path = "Card" + std::to_string(i);
        const engine::Vec2 home = layout.positions[i];
        const float start = kFirstCard + kBetweenCards * static_cast<float>(i);
        const float land = start + kFlight;
        const float s = layout.scale;
        // Cards bound for the left half start turned by +20 degrees, those for the middle or right
        // by -20, and all straighten out by landing.
        const float tilt = (home.x < 0.0f ? 1.0f : -1.0f) * 20.0f;
        // The size overshoots shortly before landing and then settles: at a layout scale of 1.5 it
        // goes from 1.05 to 1.59 and ends at 1.5.
        t->AddPropertyTrack(
            path, {{path, "position.x", engine::KeyCurve::Smooth({{start, kDeck.x}, {land, home.x}})},
                   {path, "position.y", engine::KeyCurve::Smooth({{start, kDeck.y}, {land, home.y}})},
                   {path, "rotation", engine::KeyCurve::Smooth({{start, tilt}, {land, 0.0f}})},
                   {path, "scale.x",
                    engine::KeyCurve::Smooth({{start, 0.7f * s}, {land - 0.08f, 1.06f * s}, {land, s}})},
                   {path, "scale.y",
                    engine::KeyCurve::Smooth({{start, 0.7f * s}, {land - 0.08f, 1.06f * s}, {land, s}})}});
        // Sends one signal per card at its landing time, so the number of signals equals the
        // number of cards.
        signals.push_back({land, CardShapeGroupComponent::kCardSpawnedSignal});
        end = land;
    }
    t->AddSignalTrack("Spawned", std::move(signals));
    t->duration = end + kAfterLastCard;
    return t;
}

}  // namespace

// Card counts have to be even, since each face lies on two cards. Positions and scale depend on
// kCardSize: at 1.5 a card is 3.6 by 4.5, and spacings of 4.2 and 4.9 leave gaps of 0.6 and 0.4.
const std::vector<CardLayout>& GroupLayouts() {
    static const std::vector<CardLayout> kLayouts{
        {{{-2.1f, 2.45f}, {2.1f, 2.45f}, {-2.1f, -2.45f}, {2.1f, -2.45f}}, 1.5f},
        {{{-4.0f, 2.4f}, {0.0f, 2.4f}, {4.0f, 2.4f}, {-4.0f, -2.4f}, {0.0f, -2.4f}, {4.0f, -2.4f}}, 1.45f},
    };
    return kLayouts;
}

engine::Prefab MakeGroupTemplate(const CardLayout& layout, std::shared_ptr<const CardPictures> pictures,
                                 std::shared_ptr<const CardTimelines> timelines) {
    std::shared_ptr<const engine::TimelineAsset> deal = DealTimeline(layout);
    // Everything is captured by value, so the factory can be called after the arguments are gone.
    return [layout, pictures, timelines, deal] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* root = rt.CreateObject("CardShapeGroup");
        auto* group = root->AddComponent<CardShapeGroupComponent>();
        auto* touch = root->AddComponent<CardTouchController>();
        touch->cardShapeGroupComponent = group;
        group->cardTouchController = touch;
        auto* timeline = root->AddComponent<engine::Timeline>();
        timeline->SetAsset(deal);
        timeline->wrapMode = engine::TimelineWrap::None;
        group->spawnCardsTimeline = timeline;
        for (std::size_t i = 0; i < layout.positions.size(); ++i) {
            engine::SceneObject* card = BuildCard(root, "Card" + std::to_string(i), pictures, timelines);
            // Cards are built at their final places; the deal timeline moves them to the deck and
            // back when it plays.
            card->transform.SetLocalPosition({layout.positions[i].x, layout.positions[i].y, 0.0f});
            card->transform.SetLocalScale(layout.scale);
            group->cardComponents.push_back(card->GetComponent<CardComponent>());
        }
        return root;
    };
}

}  // namespace minigames::mg09
