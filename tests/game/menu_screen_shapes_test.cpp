/*
 * Lays out the map, the child lock and the parents' menu at several landscape sizes and checks
 * that nothing is cut off or covered. The parameterised tests start the game at the given size,
 * find interface elements by their path and compare rectangles in pixels; map icons are converted
 * from world units to pixels for this. The last test needs no running game: it calls FitMenuCamera
 * directly with aspect ratios.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/app/minigame_type.h"
#include "game/game.h"
#include "game/menu/menu_camera_fit_component.h"
#include "game/menu/menu_manager.h"
#include "game/parents/child_lock_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/game/game_from_preload.h"

// The map and the parents' menu on the screen shapes of phones and tablets in landscape.
namespace {

using map_points::kBalloon;
using map_points::Stop;

constexpr float kIconRadius = 1.2f;  // a badge, in world units
constexpr const char* kOverlay = "DontDestroy/UiManager/OverlayCanvas/";

struct ScreenSize {
    int width, height;
};

// Shown by its size in CTest's list (the test names carry it too, from Name).
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Becomes the last part of each test name, for example "1024x768"; gtest accepts only letters,
// digits and underscores there.
std::string Name(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;  // pixels
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class MenuScreenShapesTest : public GameFromPreloadFixture<::testing::TestWithParam<ScreenSize>> {
  protected:
    MenuScreenShapesTest() { Start(GetParam().width, GetParam().height); }

    // A wrong path is recorded as a failure and gives an empty rectangle, so the test can go on to
    // its other checks.
    engine::Rect ScreenRectOf(const std::string& path) {
        engine::SceneObject* obj = driver->Runtime().Find(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj ? obj->GetComponent<engine::UiElement>()->ScreenRect() : engine::Rect{};
    }
    engine::Rect Screen() const { return {0.0f, 0.0f, float(GetParam().width), float(GetParam().height)}; }

    // The icon's badge is fully on the screen and clear of the round button in `buttonRect`.
    void ExpectBadgeShownAndClear(int p, const engine::Rect& buttonRect, const char* button) {
        engine::Camera* cam = engine::Camera::Main();
        engine::Vec3 c = cam->WorldToScreenPoint({Stop(p).x, Stop(p).y, 0.0f});
        // The view's full height, twice orthographicSize, fills the screen's height. At 720 pixels
        // and a size of 6 that is 60 pixels a unit, so the badge's radius is 72 pixels.
        float r = kIconRadius * GetParam().height / (2.0f * cam->orthographicSize);
        EXPECT_TRUE(Inside({c.x - r, c.y - r, 2 * r, 2 * r}, Screen())) << "icon " << p << " is cut";
        // The button is taken as the circle that fits into its rectangle.
        float br = 0.5f * std::min(buttonRect.width, buttonRect.height);
        float dx = c.x - (buttonRect.x + 0.5f * buttonRect.width);
        float dy = c.y - (buttonRect.y + 0.5f * buttonRect.height);
        // Two circles are clear of each other when their centres are at least the sum of their
        // radii apart.
        EXPECT_GE(std::hypot(dx, dy), r + br) << "icon " << p << " is under the " << button;
    }
};

}  // namespace

TEST_P(MenuScreenShapesTest, EveryIconIsShownClearOfTheCornerButtonsAndATapOnItsCentreOpensItsMinigame) {
    Tap(kBalloon);
    driver->Wait(3.0);
    // Each round opens one minigame and comes back with the back key. The return opens on the map,
    // so the balloon is tapped only once.
    for (int p = 0; p < kMinigameCount; ++p) {
        // The cross-promotion shows 2 s after the map view is reached.
        driver->Wait(2.5);
        ASSERT_TRUE(MenuManager::Instance()->CrosspromoShown());
        ExpectBadgeShownAndClear(p, ScreenRectOf(std::string(kOverlay) + "MenuBackButton"), "back button");
        ExpectBadgeShownAndClear(p, ScreenRectOf(std::string(kOverlay) + "CrosspromoPanel/CrosspromoTop"),
                                 "cross-promotion");
        Tap(Stop(p));
        // p is a place on the map; IconsOrder tells which minigame stands there.
        std::string scene = SceneNameOf(MapIconsArrangement::IconsOrder()[p]);
        WaitForScene(scene);
        ASSERT_EQ(*SceneChanger::Instance()->CurrentScene(), scene) << "icon " << p;
        driver->BackKey();
        driver->Step();
        WaitForScene("Menu");
    }
}

TEST_P(MenuScreenShapesTest, ParentsMenuAndChildLockFitTheSafeArea) {
    UiManager* ui = UiManager::Instance();
    ui->ShowChildLock(nullptr);
    driver->Wait(1.0);
    const std::string lock = "DontDestroy/UiManager/ChildLockCanvas/ChildLock/Popup";
    EXPECT_TRUE(Inside(ScreenRectOf(lock), Screen()));
    EXPECT_TRUE(Inside(ScreenRectOf(lock + "/Close"), Screen()));
    // The lock is put away first, so that the parents' menu is measured on its own.
    ui->childLockComponent->Object().SetActive(false);

    ui->ShowDearParentsMenu(true);
    driver->Step(2);
    const std::string panel = "DontDestroy/UiManager/ParentsMenuCanvas/ParentsMenu/SafeArea/Panel";
    EXPECT_TRUE(Inside(ScreenRectOf(panel), Screen()));
    EXPECT_TRUE(Inside(ScreenRectOf(panel + "/Close"), Screen()));
    EXPECT_TRUE(
        Inside(ScreenRectOf(panel + "/AndroidCategoryHolder/DearParentsPanel/MusicButton"), Screen()));
}

// Tablets 4:3 (two densities), 16:10, phones 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreenShapesTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{2048, 1536},
                                           ScreenSize{1280, 800}, ScreenSize{1280, 720},
                                           ScreenSize{2400, 1080}),
                         Name);

TEST(MenuCameraFit, SixteenByNineKeepsItsLayoutSquarerScreensWidenAndVeryWideOnesStayInThePicture) {
    struct Case {
        float aspect;
        float minHalfHeight, maxHalfHeight;
    };
    // 16:9 and 20:9 show the map as it is drawn; 4:3 needs its 19.6 units of width; 21:9 and wider
    // are held inside the picture's 28 units of width.
    for (Case c :
         {Case{16.0f / 9.0f, 6.0f, 6.0f}, Case{20.0f / 9.0f, 6.0f, 6.0f}, Case{4.0f / 3.0f, 7.35f, 7.6f},
          Case{1.6f, 6.125f, 6.6f}, Case{2.4f, 14.0f / 2.4f, 14.0f / 2.4f}}) {
        // Width is twice the half height times the aspect. For 4:3, 19.6 units need 19.6 / (2 *
        // 1.333) = 7.35, and for 1.6 they need 6.125. At 2.4 the 28 units allow at most 14 / 2.4 =
        // 5.83.
        MenuCameraFit fit = FitMenuCamera(c.aspect);
        EXPECT_GE(fit.halfHeight, c.minHalfHeight - 1e-4f) << c.aspect;
        EXPECT_LE(fit.halfHeight, c.maxHalfHeight + 1e-4f) << c.aspect;
        EXPECT_LE(fit.y + fit.halfHeight, 9.0f + 1e-4f) << c.aspect;  // the picture's top
        // The picture reaches from -7 to 9. A half height of 7.35 centred at 0 would show -7.35,
        // below its edge, so on squarer screens the camera has to move up by at least 0.35.
        EXPECT_GE(fit.y - fit.halfHeight, -7.0f - 1e-4f) << c.aspect;
    }
    EXPECT_FLOAT_EQ(FitMenuCamera(16.0f / 9.0f).y, 0.0f);
}
