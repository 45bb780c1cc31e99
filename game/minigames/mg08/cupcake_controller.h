#pragma once

#include <vector>

#include "engine/core/object.h"

namespace minigames::mg08 {

// A cupcake with its stack of toppings (the one the child fills, and the one drawn inside the
// customer's thought bubble). Toppings stack one unit apart, bottom first, each drawn one sorting
// order above the one below it.
class CupcakeController : public engine::Component {
  public:
    static constexpr float kToppingSpacing = 1.0f;
    static constexpr int kFrontIncrement = 10;

    engine::Prefab toppingPrefab;
    engine::SceneObject* cupcakeBase = nullptr;
    engine::SceneObject* toppings = nullptr;
    int toppingsShown = 0;
    int toppingsCounter = 0;
    std::vector<int> ToppingsLoad;

    void SetToppings(const std::vector<int>& toppingsToSet);
    void ClearToppings();
    void AddTopping(int colorId);
    void HideToppings();
    void ShowNextTopping();
    // The world position of the next stacked topping to show (the top one once all are shown).
    engine::Vec3 NextToppingPosition() const;
    void ToFront();

    void Describe(nlohmann::json& fields) const override;
};

}  // namespace minigames::mg08
