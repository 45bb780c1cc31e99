/*
 * Feeds synthetic touches and mouse input to the event system over a small scene, then checks
 * which gestures become clicks and which positions count as over the interface. Each test builds a
 * ButtonScene, which creates its objects in the world's build callback and runs one frame without
 * input. The test then sends input frame by frame, so the order of Frame calls is the gesture, and
 * a press and its release share one finger id. Results come from counters raised by the button's
 * listeners, from the probe, and from queries to EventSystem::Current().
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/invisible_raycast_target.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::TouchAt;

namespace {

// Game code running before the event system: asks whether the pointer is over the interface and
// notes how many clicks had happened by then.
class OverProbe : public Component {
  public:
    // Update dereferences this without a check, so it must be set before the first frame;
    // ButtonScene does so right after adding the component.
    const int* clicks = nullptr;
    bool over = false;
    // A real count is never negative, so -1 means that Update has not run yet.
    int clicksSeen = -1;

  protected:
    void Update() override {
        over = EventSystem::Current()->IsPointerOverGameObject();
        // Read after the query above, so a click that the query itself set off would be included.
        clicksSeen = *clicks;
    }
};

// One button (200 x 100 at the centre of a 1920 x 1080 screen: x 860..1060, y 490..590), an
// invisible target in the bottom-left corner, a hidden image top-left, and an event system.
struct ButtonScene {
    // These raw pointers are filled in by the build callback and refer to objects in the scene of
    // `world`, so they are of use only while it lives.
    Button* button = nullptr;
    SceneObject* hidden = nullptr;
    OverProbe* probe = nullptr;
    int clicks = 0;
    int downs = 0;
    // Declared last, so it is destroyed first, while the counters that the listeners and the probe
    // refer to still exist. The callbacks capture `this`, so a ButtonScene has to stay where it
    // was constructed.
    std::unique_ptr<uitest::UiWorld> world;

    ButtonScene() {
        world = std::make_unique<uitest::UiWorld>([this] {
            auto& rt = Runtime::Current();
            probe = rt.CreateObject("Probe")->AddComponent<OverProbe>();
            probe->clicks = &clicks;
            SceneObject* canvas = MakeCanvas("Canvas");
            UiElement* b = MakeElement("Button", canvas, {0.5f, 0.5f}, {}, {200, 100});
            b->Object().AddComponent<UiImage>();
            button = b->Object().AddComponent<Button>();
            button->onClick.Add([this] { ++clicks; });
            button->onPointerDown.Add([this] { ++downs; });
            MakeElement("Catcher", canvas, {0, 0}, {}, {100, 100})
                ->Object()
                .AddComponent<InvisibleRaycastTarget>();
            // Covers x 0..100, y 980..1080. It has an image like the button, so being inactive is
            // what keeps it from catching a pointer at (50, 1030).
            UiElement* h = MakeElement("Hidden", canvas, {0, 1}, {}, {100, 100});
            h->Object().AddComponent<UiImage>();
            hidden = &h->Object();
            hidden->SetActive(false);
            rt.CreateObject("EventSystem")->AddComponent<EventSystem>();
        });
        world->Frame();
    }
    void Frame(const InputFrame& f) { world->Frame(f); }
};

// The two inside points are 150 px apart in x and 80 px in y, so a click between them shows that
// the release may be anywhere on the button. The outside point is 140 px past the right edge at x
// 1060.
constexpr Vec2 kInside{900, 500};
constexpr Vec2 kInside2{1050, 580};
constexpr Vec2 kOutside{1200, 500};

TEST(EventSystem, ClickNeedsPressAndReleaseOnTheButton) {
    struct Case {
        const char* name;
        Vec2 press, release;
        TouchPhase end;
        int clicks;
        int downs;
    };
    const Case cases[] = {
        {"press and release inside", kInside, kInside2, TouchPhase::Ended, 1, 1},
        {"slide off before release", kInside, kOutside, TouchPhase::Ended, 0, 1},
        {"press outside, release inside", kOutside, kInside, TouchPhase::Ended, 0, 0},
        {"cancelled", kInside, kInside, TouchPhase::Canceled, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case starts both counters at zero and leaves no press over from
        // the case before.
        ButtonScene s;
        s.Frame(TouchAt(3, c.press, TouchPhase::Began));
        EXPECT_EQ(s.downs, c.downs);  // pointer-down fires on the press itself
        EXPECT_EQ(s.clicks, 0);
        // One pointer-down means the press landed on the button, so the same number gives the
        // expected pressed state.
        EXPECT_EQ(s.button->IsPressed(), c.downs == 1);
        // The finger reaches the release position while still held, then ends there. In the
        // cancelled case it stays inside, so only the phase can prevent the click.
        s.Frame(TouchAt(3, c.release, TouchPhase::Moved));
        s.Frame(TouchAt(3, c.release, c.end));
        EXPECT_EQ(s.clicks, c.clicks);
        EXPECT_EQ(s.downs, c.downs);  // and not again on release
        // Holds for all four cases: sliding off or cancelling must clear the pressed state as
        // well, not just a completed click.
        EXPECT_FALSE(s.button->IsPressed());
    }
}

TEST(EventSystem, MouseCanPressAndReleaseInOneFrame) {
    ButtonScene s;
    InputFrame f;
    // All three flags in one frame stand for a click shorter than a frame. The press has to be
    // handled before the release, or the click would be lost.
    f.mouseDown = f.mouseHeld = f.mouseUp = true;
    f.mousePosition = kInside;
    s.Frame(f);
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystem, NonInteractableButtonIgnoresPressesButStillCoversTheWorld) {
    ButtonScene s;
    s.button->interactable = false;
    s.Frame(TouchAt(0, kInside, TouchPhase::Began));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(0));
    s.Frame(TouchAt(0, kInside, TouchPhase::Ended));
    EXPECT_EQ(s.downs, 0);
    EXPECT_EQ(s.clicks, 0);
    // Made interactable during a press that started while it was not: no click.
    s.Frame(TouchAt(0, kInside, TouchPhase::Began));
    s.button->interactable = true;
    s.Frame(TouchAt(0, kInside, TouchPhase::Ended));
    EXPECT_EQ(s.clicks, 0);
    // Pressed while interactable, released while not: no click either.
    s.Frame(TouchAt(0, kInside, TouchPhase::Began));
    s.button->interactable = false;
    s.Frame(TouchAt(0, kInside, TouchPhase::Ended));
    // This one comes from the third gesture; the first two began while the button was not
    // interactable.
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.clicks, 0);
}

TEST(EventSystem, ButtonsReactBeforeGameCodeThatAsksLaterOrEarlierInTheFrame) {
    ButtonScene s;
    s.Frame(TouchAt(1, kInside, TouchPhase::Began));
    s.Frame(TouchAt(1, kInside, TouchPhase::Ended));
    EXPECT_TRUE(s.probe->over);
    // The count is copied during the release frame. If the button reacted only in the event
    // system's own Update, the probe would have copied 0 here.
    EXPECT_EQ(s.probe->clicksSeen, 1);  // the probe's Update runs before the event system's
}

TEST(EventSystem, PointerOverInterface) {
    struct Case {
        const char* name;
        Vec2 at;
        bool over;
    };
    const Case cases[] = {
        {"button", kInside, true},
        {"invisible target", {50, 50}, true},
        {"inactive image", {50, 1030}, false},
        {"nothing", kOutside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        // A touch: with and without its finger id, in every phase.
        for (TouchPhase ph : {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}) {
            s.Frame(TouchAt(4, c.at, ph));
            EventSystem* es = EventSystem::Current();
            EXPECT_EQ(es->IsPointerOverGameObject(), c.over);
            EXPECT_EQ(es->IsPointerOverGameObject(4), c.over);
            // No touch has finger 5, so its answer is false even while finger 4 is over the
            // button.
            EXPECT_FALSE(es->IsPointerOverGameObject(5));
            EXPECT_FALSE(es->IsPointerOverGameObject(EventSystem::kMousePointerId));
        }
        // The mouse, when there is no touch.
        InputFrame f;
        // This frame carries no touches, so the query without an id has to answer for the mouse.
        f.mousePosition = c.at;
        f.mouseDown = f.mouseHeld = true;
        s.Frame(f);
        EXPECT_EQ(EventSystem::Current()->IsPointerOverGameObject(), c.over);
        EXPECT_EQ(EventSystem::Current()->IsPointerOverGameObject(EventSystem::kMousePointerId), c.over);
    }
}

TEST(EventSystem, SecondTouchOverButtonCountsAndHiddenCanvasNeverDoes) {
    ButtonScene s;
    s.world->rt.Input().SetMultiTouchEnabled(true);
    InputFrame f = TouchAt(0, kOutside, TouchPhase::Began);
    f.touches.push_back({7, kInside, {}, TouchPhase::Began});
    s.Frame(f);
    // One touch over the interface is enough: finger 0 misses everything, finger 7 is on the
    // button.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject());
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(7));

    // Only the Canvas component is disabled here; its object and the button stay active, yet the
    // button must stop catching touches.
    s.button->Object().Parent()->GetComponent<Canvas>()->SetEnabled(false);
    s.Frame(TouchAt(2, kInside, TouchPhase::Began));
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
    // Now the other way round: the canvas is back but the button is inactive, and nothing else
    // lies under the point.
    s.button->Object().SetActive(false);
    s.button->Object().Parent()->GetComponent<Canvas>()->SetEnabled(true);
    s.Frame(TouchAt(2, kInside, TouchPhase::Began));
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
}

}  // namespace
