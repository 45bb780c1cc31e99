/*
 * Carries the round from the closed door to the winning screen. Start deals shuffled ids to the
 * shelves, draws the requests and opens the door, whose callback makes the first request.
 * NextToyDesire opens a request, JumpItemToBasket closes it and launches the ingredient, and the
 * end of the flight runs Landed and then LandingSequence, which either asks again or completes the
 * game. Touch is switched on with a request and off with the jump, so the landing finishes before
 * the next pick. Delayed callbacks hold Refs and test them, because their targets may be gone by
 * then.
 */
#include "game/minigames/mg06/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg06/basket_controller.h"
#include "game/minigames/mg06/bunny_controller.h"
#include "game/minigames/mg06/garage_door_controller.h"
#include "game/minigames/mg06/shelf_controller.h"
#include "game/minigames/mg06/shelf_item_controller.h"
#include "game/minigames/mg06/shelf_item_touch_controller.h"
#include "game/shared/feedback/smoke_particles_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg06 {

namespace {

constexpr float kFingerStarsRise = 1.5f;
// Factors on the basket's current scale: from 1 it goes to 1.05 by 1.1, and Landed brings it back
// to 1.
constexpr float kBasketSquashX = 1.05f;
constexpr float kBasketSquashY = 1.1f;
constexpr float kBasketSquashTime = 0.2f;
constexpr float kFlightTime = 0.6f;
constexpr float kFlightShrinkTime = 0.3f;
constexpr float kFlightShrinkX = 0.55f;
constexpr float kFlightShrinkY = 0.6f;
// Counted from take-off: 0.24 s of the 0.6 s flight, so the drawing order changes after 40 percent
// of it.
constexpr float kBehindRimAfter = 0.24f;
constexpr float kFlightRise = 5.0f;
constexpr float kFlightApproachHeight = 8.0f;
constexpr float kLandingHeight = 1.6f;
constexpr float kCheerDelay = 0.3f;
constexpr float kSmokeDelay = 0.1f;
constexpr float kNextRequestDelay = 1.0f;

}  // namespace

// The same pool goes to the shelves and to the request draw, since the draw relies on its first
// ids lying on the shelves in that order. The shelves must already hold their items here, as only
// existing children get a picture.
void GameManager::Start() {
    secondShelfItems.clear();
    std::vector<int> pool = GenerateAllItemsPool();
    SetToysImagesToShelves(pool);
    goalItems = GenerateGoalObjectsList(pool);
    hintWaitTime = kFirstHintWait;
    EnableShelfItemsTouch(false);
    if (bunnyController)
        if (shared::BubbleController* bubble = bunnyController->BubbleController())
            bubble->ShowBubble(false, true);
    engine::Ref<GameManager> self(this);
    if (garageDoorController)
        garageDoorController->OpenDoor(true, kDoorDelay, [self] {
            if (self) self->NextToyDesire();
        });
}

std::vector<int> GameManager::GenerateAllItemsPool() {
    std::vector<int> pool;
    for (int id = 0; id < kIngredientCount; ++id) pool.push_back(id);
    engine::Runtime::Current().Rng().OrderById(pool);
    return pool;
}

// Deals the ids in child order, shelf by shelf. The index k moves on only for children that are
// ingredients, so other children use up no id, and ids beyond the last place stay undealt. Shelf
// index 1 is the mirrored one, and its ids are kept for the bubble.
void GameManager::SetToysImagesToShelves(const std::vector<int>& toolItems) {
    secondShelfItems.clear();
    if (!itemSpawnerShelves) return;
    std::size_t k = 0;
    for (int s = 0; s < itemSpawnerShelves->ChildCount(); ++s) {
        engine::SceneObject* shelf = itemSpawnerShelves->Child(s);
        for (int i = 0; i < shelf->ChildCount() && k < toolItems.size(); ++i) {
            auto* item = shelf->Child(i)->GetComponent<ShelfItemController>();
            if (!item) continue;
            item->SetItemImage(toolItems[k++]);
            if (s == 1) secondShelfItems.push_back(item->ItemId());
        }
    }
}

// Works on its own copy of the pool, whose front always holds the current shelf's remaining ids.
// With five per shelf, a front of 7 2 9 4 11 and a draw of index 1 asks for 2 and leaves 7 9 4 11.
std::vector<int> GameManager::GenerateGoalObjectsList(std::vector<int> selectedToys) {
    // Of each of the first three shelves' five ingredients, three are asked for.
    static constexpr int kPicksPerShelf = 3;
    engine::Random& rng = engine::Runtime::Current().Rng();
    std::vector<int> requests;
    for (int shelf = 0; shelf < kRequestedShelves; ++shelf) {
        for (int pick = 0; pick < kPicksPerShelf; ++pick) {
            // Shrinks 5, 4, 3 over the three picks, which keeps each draw inside this shelf's
            // block. The pool size caps it when the pool is short.
            const int among = std::min<int>(ShelfController::NumberOfShelfItems - pick,
                                            static_cast<int>(selectedToys.size()));
            if (among <= 0) break;
            const auto i = static_cast<std::ptrdiff_t>(rng.Range(0, among));
            requests.push_back(selectedToys[static_cast<std::size_t>(i)]);
            selectedToys.erase(selectedToys.begin() + i);
        }
        // Drops the two ids not picked, so that the next shelf's block starts at index 0. Three
        // shelves use up 15 of the 24 ids.
        const auto rest = std::min<std::ptrdiff_t>(ShelfController::NumberOfShelfItems - kPicksPerShelf,
                                                   static_cast<std::ptrdiff_t>(selectedToys.size()));
        selectedToys.erase(selectedToys.begin(), selectedToys.begin() + rest);
    }
    // The picks were gathered shelf by shelf; this mixes them so the requests don't follow the
    // shelf order.
    rng.OrderById(requests);
    return requests;
}

std::vector<ShelfController*> GameManager::Shelves() const {
    std::vector<ShelfController*> out;
    ForEachShelf([&](ShelfController* shelf) { out.push_back(shelf); });
    return out;
}

std::vector<ShelfItemController*> GameManager::ShelfItems() const {
    std::vector<ShelfItemController*> out;
    ForEachShelfItem([&](ShelfItemController* item) { out.push_back(item); });
    return out;
}

// The walk has no early exit, so the test on found keeps the first match. An ingredient already
// detached from its shelf isn't reached, and the result is then null.
ShelfItemController* GameManager::FindGoalToy(int id) const {
    ShelfItemController* found = nullptr;
    ForEachShelfItem([&](ShelfItemController* item) {
        if (!found && item->ItemId() == id) found = item;
    });
    return found;
}

// Does nothing once the list is used up or the game is complete. The goal leaves goalItems as it
// is asked for, so an empty list means the last request has already been made.
void GameManager::NextToyDesire() {
    if (goalItems.empty() || Completed()) return;
    CurrentGoal = goalItems.front();
    goalItems.erase(goalItems.begin());
    goalItem_ = engine::Ref<ShelfItemController>(FindGoalToy(CurrentGoal));
    ++requestsMade_;
    if (bunnyController)
        if (shared::BubbleController* bubble = bunnyController->BubbleController()) {
            // The second shelf has a negative x scale, so the bubble flips its picture to match
            // what is seen on that shelf.
            const bool mirrored = std::find(secondShelfItems.begin(), secondShelfItems.end(), CurrentGoal) !=
                                  secondShelfItems.end();
            bubble->SetItem(CurrentGoal, mirrored);
            bubble->ShowBubble(true, false);
        }
    EnableShelfItemsTouch(true);
    requestOpen_ = true;
    // A timer left from an earlier request would run beside the new one, so it is stopped first.
    StopSequence(hintCoroutine_);
    hintCoroutine_ = StartSequence(HintTimer());
    // Until a shelf has been stopped, as at the first request, all belts start. Later only the one
    // stopped last is set moving again.
    if (ShelfController* last = lastConveyorStopped_.Get())
        last->ConveyorActive = true;
    else
        StartShelfConveyors(true);
}

// On the first request the hint shows at 3 s, hides at 13, shows at 23, hides at 33, and the cycle
// repeats from 41. The shortened first wait lasts until a hint has appeared: a request answered
// within 3 s leaves it for the next one. The loop has no exit of its own and runs until
// StopSequence.
engine::Sequence GameManager::HintTimer() {
    co_await engine::Seconds(hintWaitTime);
    for (;;) {
        hintWaitTime = kLaterHintWait;
        // Remembered so that each later step hides or shows the same item; the Ref is read again
        // after every wait.
        hintItem_ = goalItem_;
        if (ShelfItemController* item = hintItem_.Get()) item->ShowHint(true);
        co_await engine::Seconds(kHintShownTime);
        if (ShelfItemController* item = hintItem_.Get()) item->ShowHint(false);
        co_await engine::Seconds(kHintShownTime);
        if (ShelfItemController* item = hintItem_.Get()) item->ShowHint(true);
        co_await engine::Seconds(kHintShownTime);
        if (ShelfItemController* item = hintItem_.Get()) item->ShowHint(false);
        co_await engine::Seconds(hintWaitTime);
    }
}

// Stopping the timer between showing and hiding would leave the hint on, so it is hidden by hand.
// Both Refs are needed, as hintItem_ is only set when a hint appears and may still name an earlier
// goal.
void GameManager::StopAndHideHint() {
    StopSequence(hintCoroutine_);
    if (ShelfItemController* item = goalItem_.Get()) item->ShowHint(false);
    if (ShelfItemController* item = hintItem_.Get()) item->ShowHint(false);
}

// Child 0 of the manager's object is the stars' holder, so another child placed before it would be
// moved instead.
void GameManager::BurstFingerParticles(engine::Vec3 pos) {
    if (Object().ChildCount() > 0)
        Object().Child(0)->transform.SetPosition({pos.x, pos.y + kFingerStarsRise, 0.0f});
    if (fingerStarsParticles) {
        fingerStarsParticles->emissionEnabled = true;
        fingerStarsParticles->SetBursts({{0.0f, 12, 99}});
        fingerStarsParticles->Play();
    }
    PlaySound("success");
}

void GameManager::StopConveyor(ShelfController* shelf) {
    if (!shelf) return;
    shelf->ConveyorActive = false;
    lastConveyorStopped_ = engine::Ref<ShelfController>(shelf);
}

void GameManager::StartShelfConveyors(bool b) {
    ForEachShelf([b](ShelfController* shelf) { shelf->ConveyorActive = b; });
}

void GameManager::EnableShelfItemsTouch(bool b) {
    ForEachShelfItem([b](ShelfItemController* item) {
        if (auto* touch = item->Object().GetComponent<ShelfItemTouchController>()) touch->SetEnabled(b);
    });
}

// Takes whichever ingredient it is given without comparing it to CurrentGoal; that choice belongs
// to the caller.
void GameManager::JumpItemToBasket(ShelfItemController* shelfItem) {
    if (!shelfItem) return;
    engine::SceneObject* item = &shelfItem->Object();
    const engine::Vec3 p = item->transform.Position();
    PlaySound("itemJumpToBox");
    if (auto* stars = shared::particles::VfxBrightStars::Instance()) stars->BurstStars({p.x, p.y});
    // Comes before the item is detached, because the walk reaches only children of the shelves.
    EnableShelfItemsTouch(false);
    StopAndHideHint();
    requestOpen_ = false;
    if (engine::SceneObject* shelf = shelfItem->ParentShelfGameObject())
        StopConveyor(shelf->GetComponent<ShelfController>());
    if (bunnyController)
        if (shared::BubbleController* bubble = bunnyController->BubbleController())
            bubble->ShowBubble(false, false);

    // Off the shelf, it no longer moves with the belt and drops out of the ForEachShelfItem walks.
    // The flight also leaves the window, so the mask must stop clipping it.
    item->SetParent(nullptr, true);
    if (engine::SpriteRenderer* r = shelfItem->SpriteRenderer()) {
        r->maskInteraction = engine::MaskInteraction::None;
        r->sortingOrder = kHeldOrder;
    }

    engine::SceneObject* basket = basketController ? basketController->SpriteGameObject() : nullptr;
    const engine::Vec3 b = basket ? basket->transform.Position() : engine::Vec3{0.0f, 0.0f, 0.0f};
    if (basket) {
        const engine::Vec3 s = basket->transform.LocalScale();
        // Only a basket at rest is enlarged. One still above 1 is left alone, so that the factors
        // don't pile up.
        if (s.x <= 1.0f) {
            engine::Tween::Kill(basket);
            engine::Tween::Scale(basket, {kBasketSquashX * s.x, kBasketSquashY * s.y, s.z}, kBasketSquashTime)
                .SetEase(engine::Ease::OutSine);
        }
    }

    // The pick-up's growth may still be running: the flight takes over.
    engine::Tween::Kill(item);
    // The path, the shrinking and the timer all run on this item, so the Kill above has to stay
    // ahead of them.
    engine::Ref<GameManager> self(this);
    engine::Ref<engine::SceneObject> ref(item);
    // With the basket picture at y -6.22, an item picked at y 1.95 rises towards 6.95, comes down
    // from 1.78 and ends at -4.62.
    engine::Tween::Path(item, p, {p.x, p.y + kFlightRise, 0.0f}, {b.x, b.y + kFlightApproachHeight, 0.0f},
                        {b.x, b.y + kLandingHeight, b.z}, kFlightTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, ref] {
            if (self && ref) self->Landed(ref.Get());
        });
    // Factors on the current scale keep a negative x negative; a scale of 1.25 becomes about 0.69
    // by 0.75.
    const engine::Vec3 s = item->transform.LocalScale();
    engine::Tween::Scale(item, {kFlightShrinkX * s.x, kFlightShrinkY * s.y, 1.0f}, kFlightShrinkTime)
        .SetEase(engine::Ease::OutSine);
    engine::SpriteRenderer* renderer = shelfItem->SpriteRenderer();
    engine::Ref<ShelfItemController> itemRef(shelfItem);
    // Past the top of the arc it drops behind the basket's front.
    engine::Tween::Timer(item, kBehindRimAfter).OnComplete([itemRef, renderer] {
        if (itemRef && renderer) renderer->sortingOrder = kInFlightOrder;
    });
}

// The item becomes a child of the basket picture first, so it settles together with the basket as
// that returns to 1. That return also lets the next jump squash it again.
void GameManager::Landed(engine::SceneObject* item) {
    engine::SceneObject* basket = basketController ? basketController->SpriteGameObject() : nullptr;
    if (basket) {
        item->SetParent(basket, true);
        engine::Tween::Kill(basket);
        engine::Tween::Scale(basket, 1.0f, kBasketSquashTime).SetEase(engine::Ease::OutSine);
    }
    StartSequence(LandingSequence(engine::Ref<engine::SceneObject>(item)));
}

// From the landing, the cheer comes at 0.3 s, the smoke at 0.4 s and the next request or the end
// at 1.4 s. The item is destroyed as the smoke starts, which covers its disappearance.
engine::Sequence GameManager::LandingSequence(engine::Ref<engine::SceneObject> item) {
    co_await engine::Seconds(kCheerDelay);
    if (bunnyController)
        if (auto* bunny = bunnyController->SpineBunnyController()) bunny->SetExcited(nullptr);
    if (basketController) basketController->BasketBurstParticles();
    co_await engine::Seconds(kSmokeDelay);
    PlaySound("coinsSmoke");
    if (SmokeParticlesController* smoke = SmokeParticlesController::Instance()) smoke->startBurst();
    if (item) engine::Runtime::Current().Destroy(item.Get());
    co_await engine::Seconds(kNextRequestDelay);
    if (goalItems.empty())
        MinigameCompleted();
    else
        NextToyDesire();
}

// Belts stop before the completion is reported, and the guard makes a repeated call harmless.
void GameManager::MinigameCompleted() {
    if (Completed()) return;
    StartShelfConveyors(false);
    CompleteOnce();
}

bool GameManager::InsideShelvesWindow(engine::Vec2 p) const {
    if (!shelvesWindow) return true;
    return shelvesWindow->GetBounds().Contains2D(p);
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, CurrentGoal, goalItems, secondShelfItems, hintWaitTime, requestOpen_,
                             requestsMade_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg06
