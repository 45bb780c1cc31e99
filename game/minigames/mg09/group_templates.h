#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace minigames::mg09 {

struct CardPictures;
struct CardTimelines;

// Where the cards of one group lie on the table (card centres, world units) and their size.
struct CardLayout {
    std::vector<engine::Vec2> positions;
    float scale = 1.0f;
};

// Template 0: four cards in a square; template 1: six cards in two rows of three.
const std::vector<CardLayout>& GroupLayouts();

// A card group template: the group, its touch handler, its cards and the deal timeline that flies
// each card in from below the table, one after another, calling "CardSpawnedSignal" as it lands.
engine::Prefab MakeGroupTemplate(const CardLayout& layout, std::shared_ptr<const CardPictures> pictures,
                                 std::shared_ptr<const CardTimelines> timelines);

}  // namespace minigames::mg09
