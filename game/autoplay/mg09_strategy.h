#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/autoplay/strategy.h"

namespace minigames::mg09 {
class CardComponent;
class CardShapeGroupComponent;
}  // namespace minigames::mg09

namespace autoplay {

// The pairs memory game, played like a child with a good memory: it remembers every face it has
// seen open, taps a known pair when it knows one, and otherwise turns an unknown card (so it also
// meets mismatches). It waits while cards turn or the deal is running.
class PairsStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;

  private:
    struct Seen {
        engine::Ref<minigames::mg09::CardComponent> card;
        int face = -1;
    };
    int KnownFace(const minigames::mg09::CardComponent* card) const;
    void Remember(minigames::mg09::CardComponent* card);

    engine::Ref<minigames::mg09::CardShapeGroupComponent> group_;
    std::vector<Seen> seen_;
};

}  // namespace autoplay
