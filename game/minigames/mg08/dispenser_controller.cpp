/*
 * Places scoops at random spawn points and raises them into reach. SetToppings creates them, then
 * ShowAllScoops raises them in spawn point order and reports back through its callback. A scoop is
 * found through its spawn point's first child, so one that is moved under another parent drops out
 * of ScoopAt and the searches built on it until it is put back.
 */
#include "game/minigames/mg08/dispenser_controller.h"

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg08/topping_controller.h"
#include "game/minigames/mg08/topping_touch_controller.h"

namespace minigames::mg08 {

void DispenserController::SetToppings(const std::vector<int>& toppings) {
    std::vector<int> spawns;
    for (int i = 0; i < SpawnCount(); ++i) spawns.push_back(i);
    engine::Runtime& rt = engine::Runtime::Current();
    // The spawn indices are put in random order and used up from the front, so no two scoops share
    // a point. With order 2, 0, 1 the first colour goes to point 2.
    rt.Rng().OrderById(spawns);
    for (int colorId : toppings) {
        // Colours beyond the number of spawn points get no scoop.
        if (spawns.empty() || !toppingPrefab) break;
        engine::SceneObject* spawn = toppingSpawns->Child(spawns.front());
        spawns.erase(spawns.begin());
        engine::SceneObject* scoop = rt.Instantiate(toppingPrefab, spawn);
        if (auto* topping = scoop->GetComponent<ToppingController>()) topping->SetType(colorId);
    }
    currentToppings = toppings;
}

engine::SceneObject* DispenserController::ScoopAt(int i) const {
    if (!toppingSpawns || i < 0 || i >= toppingSpawns->ChildCount()) return nullptr;
    engine::SceneObject* spawn = toppingSpawns->Child(i);
    return spawn->ChildCount() > 0 ? spawn->Child(0) : nullptr;
}

void DispenserController::ShowTopping(int i) {
    engine::SceneObject* scoop = ScoopAt(i);
    if (!scoop) return;
    PlaySound("elasticSpawn");
    // A drag or fall tween still running on the scoop would compete with the rise.
    engine::Tween::Kill(scoop);
    engine::Tween::MoveLocalY(scoop, kRiseY, kRiseTime).SetEase(engine::Ease::OutBack);
    StartSequence(EnableTouchLater(engine::Ref<engine::SceneObject>(scoop)));
}

engine::Sequence DispenserController::EnableTouchLater(engine::Ref<engine::SceneObject> scoop) {
    co_await engine::Seconds(kTouchDelay);
    // The scoop may have been destroyed during the wait, which is why a Ref is passed and not a
    // plain pointer.
    if (!scoop) co_return;
    if (auto* touch = scoop->GetComponent<ToppingTouchController>()) touch->SetEnabled(true);
}

void DispenserController::ShowAllScoops(std::function<void()> callback) {
    StartSequence(ShowAllScoopsSequence(std::move(callback)));
}

engine::Sequence DispenserController::ShowAllScoopsSequence(std::function<void()> callback) {
    for (int i = 0; i < 3; ++i) {
        // Checked before the rise, so that only a filled point costs a wait: two scoops take about
        // 1.0 s in all.
        const bool had = ScoopAt(i) != nullptr;
        ShowTopping(i);
        if (had) co_await engine::Seconds(kBetweenScoops);
    }
    // Even with no scoops at all the callback comes a frame later, not inside the caller's own
    // call.
    co_await engine::NextFrame();
    if (callback) callback();
}

void DispenserController::EnableToppingsTouch() {
    for (int i = 0; i < SpawnCount(); ++i)
        if (engine::SceneObject* scoop = ScoopAt(i))
            if (auto* touch = scoop->GetComponent<ToppingTouchController>()) touch->SetEnabled(true);
}

engine::SceneObject* DispenserController::GetDefinedTopping(int desiredTypeId) const {
    for (int i = 0; i < SpawnCount(); ++i)
        if (engine::SceneObject* scoop = ScoopAt(i))
            if (auto* topping = scoop->GetComponent<ToppingController>())
                if (topping->TypeId() == desiredTypeId) return scoop;
    return nullptr;
}

}  // namespace minigames::mg08
