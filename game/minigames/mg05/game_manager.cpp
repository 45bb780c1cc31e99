/*
 * Runs the shape-sorting bus through its rounds. NewRound spawns hidden pictures, gives the slots
 * their shapes and drives the bus in; when it stops, the pictures pop up and can be dragged. The
 * drag reports each move and the release, and a picture of the right shape glides into its slot
 * and lowers remainingItemsToSort. At zero the bus drives off, and its arrival outside the view
 * starts the next round or completes the game. The waits between these steps are tweens, timers
 * and sequences, so most callbacks test a Ref before they go on.
 */
#include "game/minigames/mg05/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/audio_manager.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"
#include "game/minigames/mg05/sort_item_touch_controller.h"
#include "game/shared/characters/spine_cat_vehicle_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg05 {

namespace {

// Enables the picture's drag again and puts it back at its resting order.
void MakeDraggable(engine::SceneObject* item) {
    auto* touch = item->GetComponent<SortItemTouchController>();
    // Without a drag controller the sorting order is left as it is, too.
    if (!touch) return;
    touch->SetEnabled(true);
    if (auto* sort = item->GetComponent<SortItemController>())
        sort->SetSortingOrder(GameManager::kReturnedOrder);
}

// Brings a slot's swollen part back to full size. The old tween is ended first, as a swell still
// running would work against this one.
void ScaleGrowPart(ShapeSlotController* slot, float seconds) {
    engine::SceneObject* part = slot ? slot->GrowPart() : nullptr;
    if (!part) return;
    engine::Tween::Kill(part);
    engine::Tween::Scale(part, {1.0f, 1.0f, 1.0f}, seconds).SetEase(engine::Ease::OutSine);
}

// Extents are half sizes, so this is the distance from the middle of the bounds to the top edge.
// The pop and the wrong-drop shake use it to place their pivots.
float HalfHeight(const SortItemController& item) {
    return item.Bounds().extents.y;
}

SpineCatVehicleController* Cat(BusController* bus) {
    return bus ? bus->SpineCatVehicle() : nullptr;
}

constexpr engine::Vec3 kHintGoalOffset{1.0f, -1.0f, 0.0f};
constexpr float kHintStartRaise = 0.5f;

}  // namespace

void GameManager::OnSingletonAwake() {
    SetUpFrame();
    RandomizeClouds();
}

void GameManager::Start() {
    numberOfRounds = kRounds;
    NewRound();
}

void GameManager::RandomizeClouds() {
    engine::Random& rng = engine::Runtime::Current().Rng();
    // Each cloud starts at a random point of its own timeline, so that the clouds do not move in
    // step.
    for (engine::Timeline* cloud : cloudTimelines)
        if (cloud) cloud->SetTime(rng.Range(0.0f, cloud->Duration()));
}

void GameManager::NewRound() {
    if (numberOfRounds <= 0) {
        MinigameComplete();
        return;
    }
    // Taken off at the start of the round, so during play the number says how many rounds follow.
    // In the last round it is already 0, which is what BusOutAnimation tests.
    --numberOfRounds;
    ++roundsStarted_;
    std::vector<SortItemController*> items = SpawnRandomSortItems();
    // The slots get their shapes while the bus is still waiting to drive in, and SetSlots needs
    // the items to know how many shapes to give out.
    if (busController) busController->SetSlots(items);
    BusInAnimation([this] { ShowNextItemsToSort(); });
}

std::vector<int> GameManager::GenerateGoalItemShapeTypes() {
    std::vector<int> shapes{0, 1, 2};
    engine::Runtime::Current().Rng().OrderById(shapes);
    return shapes;
}

// Creates one picture for each of the three shapes, in random order. They stay inactive until the
// bus has stopped, and the list is kept for the spreading step.
std::vector<SortItemController*> GameManager::SpawnRandomSortItems() {
    currentShapeItemsToSort.clear();
    remainingItemsToSort = 0;
    if (!itemsToSortTransform || !sortItemPrefab) return currentShapeItemsToSort;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<int> shapes = GenerateGoalItemShapeTypes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(sortItemPrefab, itemsToSortTransform);
        auto* item = obj->GetComponent<SortItemController>();
        if (item) item->SetItemShape(static_cast<ShapeType>(shapes[i]));
        obj->SetActive(false);
        // Centres the row on the holder: indices 0, 1 and 2 give minus one spacing, 0 and plus one
        // spacing.
        obj->transform.SetLocalPosition({kItemSpacing * static_cast<float>(i) - kItemSpacing, 0.0f, 0.0f});
        if (item) currentShapeItemsToSort.push_back(item);
    }
    remainingItemsToSort = kItemsPerRound;
    return currentShapeItemsToSort;
}

// Drives the bus in from beyond the right edge and calls back when it has stopped. Without a bus
// the callback runs at once, so the round still goes on.
void GameManager::BusInAnimation(engine::Callback<void()> doneCallback) {
    if (!busController) {
        if (doneCallback) doneCallback();
        return;
    }
    engine::SceneObject& bus = busController->Object();
    engine::Vec3 s = bus.transform.LocalScale();
    // A negative x scale mirrors the bus; y and z keep their values.
    bus.transform.SetLocalScale({-1.0f, s.y, s.z});
    // Used only when there is no main camera; otherwise the edge follows the width of the view.
    float rightEdge = 10.0f;
    if (engine::Camera* cam = engine::Camera::Main())
        rightEdge = cam->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x;
    bus.transform.SetPosition({rightEdge + kBusEnterOffset, kBusY, 0.0f});
    if (SpineCatVehicleController* cat = Cat(busController)) cat->SetDriving(true);
    engine::Ref<GameManager> self(this);
    engine::Tween::MoveX(&bus, kBusStopX, kBusDriveTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, done = std::move(doneCallback)] {
            // The callback given by NewRound holds a bare pointer to the manager, so this test
            // must come before it is called.
            if (!self) return;
            if (SpineCatVehicleController* cat = Cat(self->busController)) cat->SetDriving(false);
            if (done) done();
        });
}

void GameManager::ShowNextItemsToSort() {
    // Spreading has to come before the pop: the pop hangs the pictures on pivots of scale zero,
    // where their bounds would no longer give their real widths.
    SpreadSortItemsEvenly(currentShapeItemsToSort);
    FoodsSpawnPopAnimation(itemsToSortTransform);
    StartHint(true);
}

// Moves the middle picture so that the air on both sides of it is equal, whatever the widths of
// the outer two. If the first is at -4 with half width 1 and the third at 4 with half width 2, the
// gap runs from -3 to 2 and the middle goes to -0.5. Fewer than three pictures, or a null among
// them, leaves the row as it is.
void GameManager::SpreadSortItemsEvenly(const std::vector<SortItemController*>& itemsToSort) {
    if (itemsToSort.size() < 3 || !itemsToSort[0] || !itemsToSort[1] || !itemsToSort[2]) return;
    const engine::Vec3 p0 = itemsToSort[0]->GetTransform().Position();
    const engine::Vec3 p2 = itemsToSort[2]->GetTransform().Position();
    const float rightEdge = p0.x + itemsToSort[0]->Bounds().extents.x;
    const float leftEdge = p2.x - itemsToSort[2]->Bounds().extents.x;
    engine::Transform& t1 = itemsToSort[1]->Object().transform;
    t1.SetPosition({rightEdge + (leftEdge - rightEdge) / 2.0f, t1.Position().y, 0.0f});
}

// Lets each picture grow from its top edge by hanging it for a while on a pivot placed there. The
// pivots start one kPopStep after another, and each is removed when its pop ends.
void GameManager::FoodsSpawnPopAnimation(engine::SceneObject* holder) {
    if (!holder) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<engine::SceneObject*> children;
    // The children are copied to a list first, because the loop below moves them to other parents
    // and so changes the holder's own child list.
    for (int i = 0; i < holder->ChildCount(); ++i) children.push_back(holder->Child(i));
    engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject* item = children[i];
        item->SetActive(true);
        auto* sort = item->GetComponent<SortItemController>();
        const engine::Vec3 p = item->transform.Position();
        engine::SceneObject* pivot = rt.CreateObject("PopPivot");
        // A picture at y = 1 with a half height of 0.8 gets its pivot at 1.8, so the top stays
        // still while the rest grows downwards.
        pivot->transform.SetPosition({p.x, p.y + (sort ? HalfHeight(*sort) : 0.0f), p.z});
        // The picture is attached while the pivot still has its normal scale. Under a pivot of
        // scale zero its world size could not be kept.
        item->SetParent(pivot, true);
        pivot->SetParent(holder, true);
        pivot->transform.SetLocalScale(0.0f);
        engine::Ref<engine::SceneObject> itemRef(item);
        engine::Ref<engine::SceneObject> pivotRef(pivot);
        // The pop sound is a timer of the pivot's own.
        shared::frame::PopIn(pivot, {1.0f, 1.0f, 1.0f},
                             {.time = kPopTime,
                              .delay = kPopStep * static_cast<float>(i + 1),
                              .sound = "spawnPop",
                              .soundHost = pivot})
            .OnComplete([self, itemRef, pivotRef] {
                // The picture must leave the pivot before the pivot is destroyed, or it would go
                // with it. Its drag is switched on last, when it is back under the holder at full
                // size.
                if (self && itemRef) itemRef->SetParent(self->itemsToSortTransform, true);
                if (pivotRef) engine::Runtime::Current().Destroy(pivotRef.Get());
                if (itemRef)
                    if (auto* touch = itemRef->GetComponent<SortItemTouchController>())
                        touch->SetEnabled(true);
            });
    }
}

// Takes a picture as soon as it is held over the slot of its shape, without waiting for the
// release. Over a slot of another shape nothing happens yet.
void GameManager::OnMoveValidateItemsPosition(SortItemController* item, int insideSlotId) {
    if (!item || !busController || insideSlotId < 0) return;
    const auto& slots = busController->ShapeSlotControllers();
    if (insideSlotId >= static_cast<int>(slots.size())) return;
    ShapeSlotController* slot = slots[static_cast<std::size_t>(insideSlotId)];
    if (!slot || slot->SlotShape != item->Shape()) return;
    // Ends the drag, so that the finger no longer moves the picture while it glides to the slot.
    if (auto* touch = item->TouchController()) touch->SetEnabled(false);
    ItemToSlot(item, slot);
}

// Decides what a release does: no slot sends the picture home, the right slot takes it, and a
// wrong slot shakes it before it goes home. An id below 0 or past the last slot counts as no slot.
void GameManager::ValidateItemsPosition(SortItemController* item, engine::Vec2 startPosition,
                                        int insideSlotId) {
    if (!item) return;
    ShapeSlotController* slot = nullptr;
    if (busController && insideSlotId >= 0 &&
        insideSlotId < static_cast<int>(busController->ShapeSlotControllers().size()))
        slot = busController->ShapeSlotControllers()[static_cast<std::size_t>(insideSlotId)];
    if (!slot) {
        ItemToStartPosition(&item->Object(), startPosition, 0.0f, nullptr);
    } else if (slot->SlotShape == item->Shape()) {
        ItemToSlot(item, slot);
    } else if (!wrongHolderPrefab) {
        ItemToStartPosition(&item->Object(), startPosition, 0.0f, nullptr);
        ScaleGrowPart(slot, SortItemTouchController::kHoverTime);
    } else {
        const float half = HalfHeight(*item);
        const engine::Vec3 p = item->GetTransform().Position();
        // Read before the shake, which puts the picture under a holder; the glide needs the old
        // parent to hand the picture back to.
        engine::SceneObject* previousParent = item->Object().Parent();
        engine::SceneObject* holder =
            shared::frame::ShakeInPlainHolder(wrongHolderPrefab, &item->Object(), {p.x, p.y + half, p.z});
        // The holder is what glides here, and it sits at the picture's top edge, so the goal is
        // raised by the same half height. With a start of y = -3 and a half height of 0.8 the
        // holder goes to -2.2 and the picture ends at -3. The delay lets the shake finish first.
        ItemToStartPosition(holder, {startPosition.x, startPosition.y + half}, kWrongShake, previousParent);
        ScaleGrowPart(slot, SortItemTouchController::kHoverTime);
    }
    StartHint(true);
}

// item is either the picture itself, with a null previousParent, or the shake's holder, with the
// parent the picture returns to. The drag comes back on only through the callback at the end of
// the glide.
void GameManager::ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition, float jumpDelay,
                                      engine::SceneObject* previousParent) {
    if (!item) return;
    // The sequence goes on after this call has returned, so it is given Refs and not bare
    // pointers.
    StartSequence(shared::frame::GlideBackLater(engine::Ref<engine::SceneObject>(item), startPosition,
                                                jumpDelay, kGlideTime,
                                                engine::Ref<engine::SceneObject>(previousParent),
                                                previousParent != nullptr, [](engine::SceneObject* obj) {
                                                    if (obj) MakeDraggable(obj);
                                                }));
}

// Called from a move or from a release, once the shapes are known to match. The count changes only
// when the glide has ended, in ItemPlaced.
void GameManager::ItemToSlot(SortItemController* itemController, ShapeSlotController* goalSlotController) {
    if (!itemController || !goalSlotController) return;
    engine::SceneObject& item = itemController->Object();
    itemController->SetSortingOrder(kPlacedOrder);
    // As a child of the slot's sprite the picture travels with the bus, and local zero is the
    // middle of the slot. It also leaves the waiting pictures, so the hint no longer picks it.
    if (goalSlotController->SpriteTransform()) item.SetParent(goalSlotController->SpriteTransform(), true);
    engine::Tween::Kill(&item);
    engine::Ref<GameManager> self(this);
    engine::Ref<ShapeSlotController> slotRef(goalSlotController);
    engine::Tween::MoveLocal(&item, {0.0f, 0.0f, 0.0f}, kGlideTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, slotRef] {
            if (self && slotRef) self->ItemPlaced(slotRef.Get());
        });
}

void GameManager::ItemPlaced(ShapeSlotController* slot) {
    --remainingItemsToSort;
    // A slot without a sprite object gives its own position instead.
    engine::Vec3 p = slot->SpriteTransform() ? slot->SpriteTransform()->transform.Position()
                                             : slot->GetTransform().Position();
    shared::particles::CheerPlacement({p.x, p.y + 1.0f});
    if (engine::SceneObject* part = slot->GrowPart()) {
        engine::Tween::Kill(part);
        engine::Tween::Scale(part, {1.0f, 1.0f, 1.0f}, 0.2f).SetEase(engine::Ease::OutSine);
    }
    if (SpineCatVehicleController* cat = Cat(busController)) cat->SetExcited(nullptr);
    // The count is read when the delay runs out, not now, so the bus leaves only if every picture
    // is in place by then.
    busOutDelay.Start(kBusOutDelay, [this] {
        if (remainingItemsToSort == 0) BusOutAnimation();
    });
}

// Drives the bus out past the left edge. The next round's BusInAnimation puts it back on the
// right, so it always crosses the view the same way.
void GameManager::BusOutAnimation() {
    if (!busController) return;
    if (SpineCatVehicleController* cat = Cat(busController)) cat->SetDriving(true);
    float leftEdge = -10.0f;
    if (engine::Camera* cam = engine::Camera::Main())
        leftEdge = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    engine::Ref<GameManager> self(this);
    engine::Tween::MoveX(&busController->Object(), leftEdge - kBusLeaveOffset, kBusDriveTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (!self) return;
            // NewRound has already taken the current round off, so 0 here means that the last one
            // has just been played.
            if (self->numberOfRounds <= 0) {
                if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut("tractorRunning", 0.35f);
                self->MinigameComplete();
                return;
            }
            // The slots have to be emptied before NewRound gives them new shapes. By now the bus
            // has left the view, so the change is not seen.
            if (self->busController) self->busController->ResetSlots();
            self->NewRound();
        });
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// Slots that are null are passed over; the result is null when no slot has the shape or there is
// no bus.
ShapeSlotController* GameManager::SlotOfShape(const SortItemController& item) const {
    if (!busController) return nullptr;
    for (ShapeSlotController* slot : busController->ShapeSlotControllers())
        if (slot && slot->SlotShape == item.Shape()) return slot;
    return nullptr;
}

// Looks one level deeper when the first child is not a picture, because during the pop the
// pictures hang on pivots under the holder.
SortItemController* GameManager::FirstWaitingItem() const {
    if (!itemsToSortTransform || itemsToSortTransform->ChildCount() == 0) return nullptr;
    engine::SceneObject* first = itemsToSortTransform->Child(0);
    if (auto* item = first->GetComponent<SortItemController>()) return item;
    // Still inside its pop pivot.
    return first->ChildCount() > 0 ? first->Child(0)->GetComponent<SortItemController>() : nullptr;
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    SortItemController* item = FirstWaitingItem();
    // Pictures that have not popped up yet are not shown.
    if (!item || !item->Object().ActiveInHierarchy()) return std::nullopt;
    ShapeSlotController* slot = SlotOfShape(*item);
    if (!slot) return std::nullopt;
    engine::Vec3 p = item->GetTransform().Position();
    // Aims at the slot's sprite, where the picture will come to rest, or at the slot itself if it
    // has none.
    engine::SceneObject* goal = slot->SpriteTransform() ? slot->SpriteTransform() : &slot->Object();
    return shared::frame::HintMove{{p.x, p.y + kHintStartRaise, p.z},
                                   goal->transform.Position() + kHintGoalOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, numberOfRounds, remainingItemsToSort, roundsStarted_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg05
