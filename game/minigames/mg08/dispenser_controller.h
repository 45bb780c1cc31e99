#pragma once

#include <functional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace minigames::mg08 {

// The scoop dispenser: three spawn points, each holding at most one scoop as its first child.
// A scoop waits hidden inside (under the dispenser's sprite mask) and rises out when shown.
class DispenserController : public engine::Component {
  public:
    static constexpr float kRiseY = 2.75f;
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kTouchDelay = 0.15f;
    static constexpr float kBetweenScoops = 0.5f;

    engine::Prefab toppingPrefab;
    engine::SceneObject* toppingSpawns = nullptr;
    std::vector<int> currentToppings;

    // One new scoop per colour, each at a different random spawn point; the rest stay empty.
    void SetToppings(const std::vector<int>& toppings);
    // Raises every scoop, 0.5 s apart (empty spawn points take no time), then the callback.
    void ShowAllScoops(engine::Callback<void()> callback);
    // Raises the scoop of spawn point i ("elasticSpawn"); it can be touched 0.15 s later.
    void ShowTopping(int i);
    void EnableToppingsTouch();
    // The first scoop of the colour, in spawn point order, or none.
    engine::SceneObject* GetDefinedTopping(int desiredTypeId) const;
    // The scoop waiting at spawn point i, or none.
    engine::SceneObject* ScoopAt(int i) const;
    int SpawnCount() const { return toppingSpawns ? toppingSpawns->ChildCount() : 0; }

  private:
    engine::Sequence ShowAllScoopsSequence(engine::Callback<void()> callback);
    engine::Sequence EnableTouchLater(engine::Ref<engine::SceneObject> scoop);
};

}  // namespace minigames::mg08
