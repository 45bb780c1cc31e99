#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
struct Sprite;
struct TimelineAsset;
}  // namespace engine

namespace minigames::mg09 {

// The pictures every card carries: 40 faces and the backs, looked up once per scene.
struct CardPictures {
    std::vector<const engine::Sprite*> faces;
    std::vector<const engine::Sprite*> backs;
    const engine::Sprite* plate = nullptr;
};

// The card's timelines, shared by every card of the scene.
struct CardTimelines {
    std::shared_ptr<const engine::TimelineAsset> show, hide, shrink, wrong, breathe;
};

// The face pictures by face id (the Fluent emoji names), 40 of them.
const std::vector<const char*>& CardFaceNames();
CardPictures LoadCardPictures();
CardTimelines MakeCardTimelines();

// Card size in its own units (the plate), and the card's parts:
//   Card (tag "mg09_card", collider, CardComponent, the five timelines)
//     Body (breathes)
//       Press (squashed while pressed)
//         Flip (turns)
//           Back (back picture)
//           Front (plate)
//             Face (face picture)
//     Stars (star emitter)
inline constexpr engine::Vec2 kCardSize{2.4f, 3.0f};
inline constexpr int kCardOrder = 10;
inline constexpr int kCardStarsOrder = 1200;

// Builds one card under `parent` (while a template is being built).
engine::SceneObject* BuildCard(engine::SceneObject* parent, const std::string& name,
                               const std::shared_ptr<const CardPictures>& pictures,
                               const std::shared_ptr<const CardTimelines>& timelines);

}  // namespace minigames::mg09
