/*
 * Checks where elements end up on the screen after resizes, scaling and safe-area changes. Each
 * test builds a canvas with a few elements, changes the screen, a transform or the safe area, and
 * compares ScreenRect with values worked out by hand. Rectangles are in screen pixels, measured
 * from the bottom-left corner with y up. Resizes and transform changes show in the next read
 * without a frame, while the safe-area fitter is checked after one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

// Takes the bottom-left corner and the size; the tolerance absorbs float rounding at scales such
// as 720 / 1080.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(UiLayout, ElementsAnchoredToEdgesStayThereAcrossResizes) {
    UiElement *topRight = nullptr, *bottomLeft = nullptr, *stretched = nullptr, *centre = nullptr;
    uitest::UiWorld w([&] {
        SceneObject* canvas = MakeCanvas("Canvas");
        topRight = MakeElement("Home", canvas, {1, 1}, {-20, -30}, {100, 80});
        bottomLeft = MakeElement("Back", canvas, {0, 0}, {10, 10}, {50, 50});
        centre = MakeElement("Title", canvas, {0.5f, 0.5f}, {0, 100}, {200, 40});
        stretched = MakeElement("Panel", canvas, {0, 0}, {}, {});
        stretched->Stretch();
    });
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1920, 1080}, Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        w.rt.SetScreenSize(s.w, s.h);
        // Only the height sets the scale, so 2400 x 1080 keeps k = 1 and just gets wider.
        float k = s.h / 1080.0f;  // screen pixels per interface unit
        // The pivot equals the anchor, so the offset places the element's own top-right corner. At
        // 1280 x 720, k is 2/3 and the left edge is 1280 - 120 * 2/3 = 1200.
        ExpectRect(topRight->ScreenRect(), s.w - (20 + 100) * k, s.h - (30 + 80) * k, 100 * k, 80 * k);
        ExpectRect(bottomLeft->ScreenRect(), 10 * k, 10 * k, 50 * k, 50 * k);
        // The offset raises the centre by 100 units; taking off half the height, 20, gives the
        // bottom edge.
        ExpectRect(centre->ScreenRect(), s.w / 2.0f - 100 * k, s.h / 2.0f + (100 - 20) * k, 200 * k, 40 * k);
        ExpectRect(stretched->ScreenRect(), 0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
    }
    nlohmann::json fields;
    topRight->Describe(fields);
    ASSERT_EQ(fields["screenRect"].size(), 4u);
    EXPECT_NEAR(fields["screenRect"][0].get<float>(), topRight->ScreenRect().x, 0.01f);
}

TEST(UiLayout, LocalScaleGrowsTheElementAboutItsPivotAndItsChildrenWithIt) {
    UiElement *button = nullptr, *label = nullptr;
    uitest::UiWorld w([&] {
        SceneObject* canvas = MakeCanvas("Canvas");
        button = MakeElement("Button", canvas, {0.5f, 0.5f}, {}, {100, 100});
        label = MakeElement("Label", &button->Object(), {0, 0}, {}, {50, 20});
    });
    button->Object().transform.SetLocalScale(2.0f);
    button->Object().transform.SetLocalRotation(30.0f);  // drawn rotated; hits ignore it
    ExpectRect(button->ScreenRect(), 960 - 100, 540 - 100, 200, 200);
    // The label sits in the button's bottom-left corner and inherits its scale, so 50 x 20 becomes
    // 100 x 40.
    ExpectRect(label->ScreenRect(), 960 - 100, 540 - 100, 100, 40);
    // The point lies inside the scaled button, which reaches x 1060, but an element alone does not
    // catch raycasts.
    EXPECT_EQ(UiSystem::Get().Raycast({960 + 90, 540 + 90}), nullptr);  // no graphic there yet
}

TEST(UiLayout, SafeAreaFitterFitsTheElementToTheSafeRect) {
    UiElement* content = nullptr;
    uitest::UiWorld w([&] {
        SceneObject* canvas = MakeCanvas("Canvas");
        content = MakeElement("Content", canvas, {0.5f, 0.5f}, {}, {10, 10});
        // The fitter has to override the centre anchor and the 10 x 10 size given above.
        content->Object().AddComponent<SafeAreaFitter>();
    });
    w.Frame();
    ExpectRect(content->ScreenRect(), 0, 0, 1920, 1080);  // desktop: the whole window
    // Leaves 80 px free on the left and right and 40 px at the top; the element follows in the
    // next frame.
    UiSystem::Get().SetSafeArea(Rect{80, 0, 1760, 1040});
    w.Frame();
    ExpectRect(content->ScreenRect(), 80, 0, 1760, 1040);
}

}  // namespace
