#pragma once

#include "engine/core/object.h"

namespace minigames::mg06 {

// One conveyor shelf: makes its five ingredients, carries them along a loop of `distance` local
// units (a shelf with a negative x scale runs the other way) and, when one is lifted off, stops
// and spreads the rest evenly along the loop.
class ShelfController : public engine::Component {
  public:
    static constexpr float MoveSpeed = 2.5f;      // units per second
    static constexpr float Acceleration = 0.05f;  // per frame
    static constexpr int NumberOfShelfItems = 5;
    static constexpr float kSpreadTime = 0.5f;

    engine::Prefab shelfItemPrefab;
    float distance = 25.0f;
    int moveDirection = 1;
    float currentSpeed = 0.0f;
    int prevChildCount = 0;
    bool ConveyorActive = false;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SpreadEvenly();
};

}  // namespace minigames::mg06
