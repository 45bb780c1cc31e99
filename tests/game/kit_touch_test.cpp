#include <gtest/gtest.h>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/shared/touch/multi_touch_developer_component.h"
#include "game/shared/touch/multi_touch_manager_component.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::TouchPhase;
using minigames::shared::touch_manager::DraggableGameObject;
using minigames::shared::touch_manager::MultiTouchDeveloperComponent;
using minigames::shared::touch_manager::MultiTouchManagerComponent;

// Records the calls it gets, as "B x", "D x", "E x" with the world x rounded.
class RecordingItem : public DraggableGameObject {
  public:
    std::vector<std::string> calls;
    void OnBeginDrag(engine::Vec3 p) override { calls.push_back("B " + std::to_string(std::lround(p.x))); }
    void OnDrag(engine::Vec3 p) override { calls.push_back("D " + std::to_string(std::lround(p.x))); }
    void OnEndDrag(engine::Vec3 p) override { calls.push_back("E " + std::to_string(std::lround(p.x))); }
};

class MultiTouchTest : public GameFixture {
  protected:
    MultiTouchTest() {
        LoadTestScene([this] {
            manager = rt.CreateObject("Touch")->AddComponent<MultiTouchManagerComponent>();
            manager->mainCamera = camera;
            for (float x : {-4.0f, 4.0f}) items.push_back(AddBoxItem<RecordingItem>("Item", x, "draggable"));
        });
        manager->SetDraggableGameObjects({items[0], items[1]});
    }
    // One touch event at a world x (y = 0).
    void Touch(int finger, float worldX, TouchPhase phase) {
        engine::Vec3 s = camera->WorldToScreenPoint({worldX, 0, 0});
        manager->HandleTouch(finger, {s.x, s.y, 0}, phase);
    }
    size_t Pairs() const { return manager->ActiveDraggableGameObjectByFingerIdList().size(); }
    using Calls = std::vector<std::string>;

    MultiTouchManagerComponent* manager = nullptr;
    std::vector<RecordingItem*> items;
};

}  // namespace

TEST_F(MultiTouchTest, TwoFingersDragTwoItemsEachWithItsOwnEnd) {
    Touch(0, -4, TouchPhase::Began);
    Touch(1, 4, TouchPhase::Began);
    Touch(0, -2, TouchPhase::Moved);
    Touch(1, 5, TouchPhase::Stationary);  // no drag call for a finger that rests
    Touch(1, 6, TouchPhase::Moved);
    Touch(1, 6, TouchPhase::Ended);
    Touch(0, -1, TouchPhase::Ended);
    EXPECT_EQ(items[0]->calls, (Calls{"B -4", "D -2", "E -1"}));
    EXPECT_EQ(items[1]->calls, (Calls{"B 4", "D 6", "E 6"}));
    EXPECT_EQ(Pairs(), 0u);
}

TEST_F(MultiTouchTest, AnItemHeldByOneFingerCannotBeTakenAndTheOtherFingerMovesOn) {
    Touch(0, -4, TouchPhase::Began);
    Touch(1, -4, TouchPhase::Began);  // same item: nothing
    EXPECT_EQ(Pairs(), 1u);
    Touch(1, 4, TouchPhase::Moved);  // slides onto the free one
    Touch(0, -3, TouchPhase::Moved);
    EXPECT_EQ(items[0]->calls, (Calls{"B -4", "D -3"}));
    EXPECT_EQ(items[1]->calls, (Calls{"B 4"}));
    // Passing over the other item while dragging keeps the item held.
    Touch(0, 4, TouchPhase::Moved);
    EXPECT_EQ(items[0]->calls.back(), "D 4");
    EXPECT_EQ(items[1]->calls.size(), 1u);
}

TEST_F(MultiTouchTest, SlideOnFromEmptySpacePicksUpAtTheFirstMoveOver) {
    Touch(0, 0, TouchPhase::Began);
    Touch(0, 1, TouchPhase::Moved);
    EXPECT_TRUE(items[1]->calls.empty());
    Touch(0, 4, TouchPhase::Moved);
    Touch(0, 5, TouchPhase::Moved);
    EXPECT_EQ(items[1]->calls, (Calls{"B 4", "D 5"}));
}

TEST_F(MultiTouchTest, RemovalMakesNoEndCallAndTheFingerPicksUpAgain) {
    Touch(0, -4, TouchPhase::Began);
    manager->RemoveFromActiveDraggableGameObjectsByGameObject(items[0]);
    Touch(0, 4, TouchPhase::Moved);  // hit-tests again
    manager->ClearAllActiveDraggableGameObjects();
    Touch(0, 4, TouchPhase::Ended);
    EXPECT_EQ(items[0]->calls, (Calls{"B -4"}));
    EXPECT_EQ(items[1]->calls, (Calls{"B 4"}));
}

// A canceled touch ends the drag like a lift, so the item is judged and not left held by a finger
// that is gone; the same id touching again later starts afresh.
TEST_F(MultiTouchTest, CanceledTouchEndsTheDragLikeALift) {
    Touch(3, -4, TouchPhase::Began);
    Touch(3, -3, TouchPhase::Canceled);
    EXPECT_EQ(Pairs(), 0u);
    Touch(3, 4, TouchPhase::Began);
    Touch(3, 4, TouchPhase::Ended);
    EXPECT_EQ(items[0]->calls, (Calls{"B -4", "E -3"}));
    EXPECT_EQ(items[1]->calls, (Calls{"B 4", "E 4"}));
    // Another finger can take the first item again.
    Touch(5, -4, TouchPhase::Began);
    EXPECT_EQ(items[0]->calls.back(), "B -4");
}

TEST_F(MultiTouchTest, NoPickUpWithoutTheTagOrOutsideTheListButAHeldItemGoesOn) {
    Touch(0, -4, TouchPhase::Began);
    manager->SetDraggableGameObjects({});
    Touch(0, -3, TouchPhase::Moved);  // still driven
    Touch(1, 4, TouchPhase::Began);   // not pickable now
    manager->SetDraggableGameObjects({items[1]});
    items[1]->Object().SetTag("other");
    Touch(1, 4, TouchPhase::Moved);
    Touch(0, -3, TouchPhase::Ended);
    EXPECT_EQ(items[0]->calls, (Calls{"B -4", "D -3", "E -3"}));
    EXPECT_TRUE(items[1]->calls.empty());
    // A tap is a begin and an end.
    items[1]->Object().SetTag("draggable");
    Touch(2, 4, TouchPhase::Began);
    Touch(2, 4, TouchPhase::Ended);
    EXPECT_EQ(items[1]->calls, (Calls{"B 4", "E 4"}));
}

TEST_F(MultiTouchTest, DeveloperOverlayMarksLiftedFingersAndSwitchesMultiTouchOn) {
    auto* dev = rt.CreateObject("Dev")->AddComponent<MultiTouchDeveloperComponent>();
    EXPECT_TRUE(rt.Input().MultiTouchEnabled());
    dev->HandleTouch(1, {10, 20, 0}, TouchPhase::Began);
    dev->HandleTouch(2, {30, 40, 0}, TouchPhase::Moved);
    dev->HandleTouch(1, {10, 20, 0}, TouchPhase::Ended);
    dev->HandleTouch(9, {0, 0, 0}, TouchPhase::Ended);  // unknown: not added
    ASSERT_EQ(dev->TouchToScreenPosition().size(), 2u);
    EXPECT_TRUE(MultiTouchDeveloperComponent::IsLifted(dev->TouchToScreenPosition().at(1)));
    EXPECT_FALSE(MultiTouchDeveloperComponent::IsLifted(dev->TouchToScreenPosition().at(2)));
}
