/*
 * Keeps a stack of topping objects under one parent and reveals them one by one from the bottom.
 * Building and revealing are separate steps: SetToppings creates the stack visible, HideToppings
 * switches it off, and ShowNextTopping switches on one child per call. Child order is stack order,
 * so toppingsShown doubles as the index of the next child to reveal.
 */
#include "game/minigames/mg08/cupcake_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg08/topping_controller.h"

namespace minigames::mg08 {

// The load is stored last because ClearToppings empties it. For the same reason the argument must
// not be ToppingsLoad itself.
void CupcakeController::SetToppings(const std::vector<int>& toppingsToSet) {
    ClearToppings();
    for (int id : toppingsToSet) AddTopping(id);
    ToppingsLoad = toppingsToSet;
}

void CupcakeController::ClearToppings() {
    if (toppings) {
        // Collected first, so that destroying a child cannot shift the indices of those still to
        // be visited.
        std::vector<engine::SceneObject*> children;
        for (int i = 0; i < toppings->ChildCount(); ++i) children.push_back(toppings->Child(i));
        for (engine::SceneObject* c : children) engine::Runtime::Current().Destroy(c);
    }
    ToppingsLoad.clear();
    toppingsCounter = 0;
}

void CupcakeController::AddTopping(int colorId) {
    if (!toppings || !toppingPrefab) return;
    engine::SceneObject* obj = engine::Runtime::Current().Instantiate(toppingPrefab, toppings);
    if (auto* topping = obj->GetComponent<ToppingController>()) {
        topping->SetType(colorId);
        topping->IncrementSortingOrder(toppingsCounter);
    }
    // The height is added to the prefab's own position: the third topping (counter 2) sits 2.0
    // higher and two sorting orders up.
    engine::Vec3 p = obj->transform.LocalPosition();
    p.y += kToppingSpacing * static_cast<float>(toppingsCounter);
    obj->transform.SetLocalPosition(p);
    ++toppingsCounter;
    // A stacked topping is not for dragging, so its collider is off.
    if (auto* collider = obj->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void CupcakeController::HideToppings() {
    if (!toppings) return;
    for (int i = 0; i < toppings->ChildCount(); ++i) toppings->Child(i)->SetActive(false);
}

void CupcakeController::ShowNextTopping() {
    if (!toppings || toppingsShown >= toppings->ChildCount()) return;
    toppings->Child(toppingsShown)->SetActive(true);
    ++toppingsShown;
}

engine::Vec3 CupcakeController::NextToppingPosition() const {
    if (!toppings || toppings->ChildCount() == 0) return GetTransform().Position();
    // Clamped to the top: with three toppings all shown, index 3 becomes 2. Hidden toppings keep
    // their place, so a scoop can fly to one before it shows.
    int i = toppingsShown < toppings->ChildCount() ? toppingsShown : toppings->ChildCount() - 1;
    return toppings->Child(i)->transform.Position();
}

void CupcakeController::ToFront() {
    // Raised relative to its present value, so every call adds another 10.
    if (cupcakeBase)
        if (auto* r = cupcakeBase->GetComponent<engine::SpriteRenderer>()) r->sortingOrder += kFrontIncrement;
    if (!toppings) return;
    for (int i = 0; i < toppings->ChildCount(); ++i)
        if (auto* topping = toppings->Child(i)->GetComponent<ToppingController>()) {
            topping->ToFront(true);
            topping->EnableMask(false);
        }
}

void CupcakeController::Describe(nlohmann::json& fields) const {
    fields["toppingsLoad"] = ToppingsLoad;
    PLAYMAP_DESCRIBE_MEMBERS(fields, toppingsShown, toppingsCounter);
}

}  // namespace minigames::mg08
