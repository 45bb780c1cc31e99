#pragma once

#include <functional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/minigames/mg12/shape.h"

namespace minigames::mg12 {

class ShapeToMatchComponent;

// The board: its silhouettes in scene order. It deals each round's pictures and hands them out
// one at a time, from the last silhouette towards the first.
class ShapesHandlerComponent : public engine::Component {
  public:
    static constexpr float kPopTime = 0.2f;
    static constexpr float kPopStagger = 0.15f;

    // Scene data.
    std::vector<ShapeToMatchComponent*> shapeToMatchComponents;
    const std::vector<ShapeToMatchComponent*>& ShapeToMatchComponents() const {
        return shapeToMatchComponents;
    }

    // Gives every silhouette a different picture of the pool (a round never repeats one).
    void RandomizeShapes(const Mg12VisualDataConfiguration& config);
    // Shows the silhouettes (pictures hidden) or the pictures (silhouettes hidden); at once, or
    // popping in 0.15 s apart. The callback runs after the last one.
    void ShowAllSilhouettes(bool showSilhouette, engine::Callback<void()> callback, bool instant);
    // Brings the next picture to the middle of the screen, or tells the manager the round is done.
    void ShowNextShapeToSort();
    // The silhouette whose picture comes next, or none.
    ShapeToMatchComponent* NextShapeToSort() const;

  private:
    std::vector<Shape> pool_;
};

}  // namespace minigames::mg12
