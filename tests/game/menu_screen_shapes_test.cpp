#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "backends/headless/driver.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/app/minigame_type.h"
#include "game/game.h"
#include "game/menu/menu_camera_fit_component.h"
#include "game/menu/menu_manager.h"
#include "game/parents/child_lock_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

// The map and the parents' menu on the screen shapes of phones and tablets in landscape.
namespace {

constexpr engine::Vec2 kBalloon{-18.3f, -0.1f};
constexpr float kIconRadius = 1.2f;  // a badge, in world units
constexpr const char* kOverlay = "DontDestroy/UiManager/OverlayCanvas/";

engine::Vec2 Stop(int p) {
    static constexpr engine::Vec2 kStops[15] = {
        {-7, -3.8f}, {-3.5f, -3.8f}, {0, -3.8f}, {3.5f, -3.8f}, {7, -3.8f}, {7, 0},       {3.5f, 0}, {0, 0},
        {-3.5f, 0},  {-7, 0},        {-7, 3.8f}, {-3.5f, 3.8f}, {0, 3.8f},  {3.5f, 3.8f}, {7, 3.8f}};
    return kStops[p];
}

struct ScreenSize {
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;  // pixels
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class MenuScreenShapesTest : public ::testing::TestWithParam<ScreenSize> {
  protected:
    MenuScreenShapesTest() {
        MenuManager::focusedOnMap = false;
        BackgroundSongsArrangement::MinigameIconIndex = -1;
        dir = (std::filesystem::temp_directory_path() / ("playmap_shapes_" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        headless::Options o;
        o.dataDir = dir;
        o.assetDir = PLAYMAP_ASSET_DIR;
        o.startScene = "_preload";
        o.width = GetParam().width;
        o.height = GetParam().height;
        driver = std::make_unique<headless::Driver>(o, game::InstallGame);
        WaitForScene("Menu");
    }
    ~MenuScreenShapesTest() override {
        driver.reset();
        std::filesystem::remove_all(dir);
    }

    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            SceneChanger* changer = SceneChanger::Instance();
            UiManager* ui = UiManager::Instance();
            bool covered = ui && ui->loadingPanel && ui->loadingPanel->Object().ActiveSelf();
            if (driver->Runtime().FindScene(name) && changer && !changer->SceneLoadingActive() && !covered)
                return;
            driver->Step();
        }
        FAIL() << "scene " << name << " did not open";
    }
    void Tap(engine::Vec2 at) {
        driver->Down(0, at);
        driver->Step();
        driver->Up(0, at);
        driver->Step();
    }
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
        float r = kIconRadius * GetParam().height / (2.0f * cam->orthographicSize);
        EXPECT_TRUE(Inside({c.x - r, c.y - r, 2 * r, 2 * r}, Screen())) << "icon " << p << " is cut";
        float br = 0.5f * std::min(buttonRect.width, buttonRect.height);
        float dx = c.x - (buttonRect.x + 0.5f * buttonRect.width);
        float dy = c.y - (buttonRect.y + 0.5f * buttonRect.height);
        EXPECT_GE(std::hypot(dx, dy), r + br) << "icon " << p << " is under the " << button;
    }

    std::string dir;
    std::unique_ptr<headless::Driver> driver;
};

}  // namespace

TEST_P(MenuScreenShapesTest, EveryIconIsShownClearOfTheCornerButtonsAndATapOnItsCentreOpensItsMinigame) {
    Tap(kBalloon);
    driver->Wait(3.0);
    for (int p = 0; p < kMinigameCount; ++p) {
        // The cross-promotion shows 2 s after the map view is reached.
        driver->Wait(2.5);
        ASSERT_TRUE(MenuManager::Instance()->CrosspromoShown());
        ExpectBadgeShownAndClear(p, ScreenRectOf(std::string(kOverlay) + "MenuBackButton"), "back button");
        ExpectBadgeShownAndClear(p, ScreenRectOf(std::string(kOverlay) + "CrosspromoPanel/CrosspromoTop"),
                                 "cross-promotion");
        Tap(Stop(p));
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
        MenuCameraFit fit = FitMenuCamera(c.aspect);
        EXPECT_GE(fit.halfHeight, c.minHalfHeight - 1e-4f) << c.aspect;
        EXPECT_LE(fit.halfHeight, c.maxHalfHeight + 1e-4f) << c.aspect;
        EXPECT_LE(fit.y + fit.halfHeight, 9.0f + 1e-4f) << c.aspect;  // the picture's top
        EXPECT_GE(fit.y - fit.halfHeight, -7.0f - 1e-4f) << c.aspect;
    }
    EXPECT_FLOAT_EQ(FitMenuCamera(16.0f / 9.0f).y, 0.0f);
}
