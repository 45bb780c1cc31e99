/*
 * Plays the menu through simulated touches: the start view with the balloon, the slide to the map,
 * the icons and the minigame scenes they open. Most tests start the whole game from its preload
 * scene and advance it with the driver's steps and waits, while the last one starts "Menu" alone.
 * Results are read from the camera's x, the buttons' active state, the current scene and the
 * static MinigameIconIndex. Many waits are set just before or after a timer, so changing a
 * duration in the menu can mean changing them too.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/app/app_settings.h"
#include "game/app/minigame_type.h"
#include "game/audio/audio_manager.h"
#include "game/game.h"
#include "game/menu/balloon_spine_controller.h"
#include "game/menu/balloon_touch_controller.h"
#include "game/menu/icon_controller.h"
#include "game/menu/menu_manager.h"
#include "game/parents/parents_menu_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/game/game_from_preload.h"

namespace {

using map_points::kBalloon;
using map_points::Stop;

// Free ground on the map (between the rows of stops).
constexpr engine::Vec2 kOffIcons{1.75f, -1.9f};

// The scene that the icon at map position p opens.
std::string SceneAt(int p) {
    return SceneNameOf(MapIconsArrangement::IconsOrder()[p]);
}

// The whole game from "_preload" on (the long-lived managers, then "Menu"), with the real assets.
class MenuTest : public GameFromPreloadFixture<> {
  protected:
    MenuTest() { Start(); }

    float CameraX() const { return engine::Camera::Main()->GetTransform().Position().x; }
    // Brings a test from the start view to the map, where the camera stands at x = 0. A failed
    // ASSERT ends only this helper.
    void PopBalloonAndWaitForMap() {
        Tap(kBalloon);
        driver->Wait(3.0);
        ASSERT_FLOAT_EQ(CameraX(), 0.0f);
    }
    // An empty reference counts as not active.
    static bool Active(const engine::Ref<engine::SceneObject>& button) {
        return button && button->ActiveSelf();
    }
    const Sound* FindSound(const char* key) { return AudioManager::Instance()->findSound(key); }
    std::string Current() const { return *SceneChanger::Instance()->CurrentScene(); }
    // Names are padded to two digits, such as Icon07 and Icon12. The result of Find is used
    // unchecked, so "Menu" must be loaded and p must be a place on the map.
    IconController* Icon(int p) {
        return driver->Runtime()
            .Find("Menu/Map/Icon" + std::string(p < 10 ? "0" : "") + std::to_string(p))
            ->GetComponent<IconController>();
    }
};

}  // namespace

TEST_F(MenuTest, FirstVisitOpensOnTheCatAndLaterVisitsOnTheMap) {
    UiManager* ui = UiManager::Instance();
    EXPECT_FLOAT_EQ(CameraX(), MenuManager::StartViewX);
    EXPECT_TRUE(Active(ui->menuParentsButton));
    EXPECT_FALSE(Active(ui->menuBackButton));
    // The icons, out of sight, take no touch on the start view.
    EXPECT_FALSE(MapIconsManager::Instance()->iconTouchController->Enabled());
    driver->Wait(1.0);
    EXPECT_TRUE(FindSound("bgSong1")->source->IsPlaying());
    EXPECT_NEAR(FindSound("bgSong1")->source->Volume(), 1.0f, 1e-3);

    PopBalloonAndWaitForMap();
    EXPECT_TRUE(Active(ui->menuBackButton));
    Tap(Stop(3));
    WaitForScene(SceneAt(3));
    EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, 3);
    const Sound* song = FindSound(BackgroundSongsArrangement::BackgroundSongs()[3].c_str());
    driver->Wait(1.0);
    // A minigame's song settles at 0.7, below the 1.0 of the menu's own song; the second before it
    // lets the volume get there.
    EXPECT_NEAR(song->source->Volume(), 0.7f, 1e-3);
    EXPECT_TRUE(Active(ui->homeButton));

    SceneChanger::Instance()->GoToScene("Menu");
    WaitForScene("Menu");
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "a return opens on the map at once";
    EXPECT_TRUE(Active(ui->menuBackButton));
    EXPECT_FALSE(Active(ui->menuParentsButton));
    EXPECT_FALSE(Active(ui->homeButton));
    EXPECT_TRUE(MapIconsManager::Instance()->iconTouchController->Enabled());
    // The balloon is out of sight on the map, so its touch control is off while that of the icons
    // is on.
    EXPECT_FALSE(
        BalloonSpineController::Instance()->Object().GetComponent<BalloonTouchController>()->Enabled());
    MenuManager* menu = MenuManager::Instance();
    EXPECT_FALSE(menu->CrosspromoShown());
    // Just past the 2 s after which the cross-promotion shows.
    driver->Wait(2.1);
    EXPECT_TRUE(menu->CrosspromoShown());
    // The map takes taps at once on a return.
    Tap(Stop(14));
    WaitForScene(SceneAt(14));
}

TEST_F(MenuTest, BalloonPoppedDuringTheSlideBackTurnsTheCameraRound) {
    PopBalloonAndWaitForMap();
    UiManager* ui = UiManager::Instance();
    ui->MenuBackButtonClicked();
    driver->Wait(0.9);  // the camera is on its way back, the balloon in view
    float x = CameraX();
    // Makes sure that the camera really is between the two views; at either end the times measured
    // below would mean nothing.
    ASSERT_LT(x, -10.0f);
    ASSERT_GT(x, MenuManager::StartViewX);
    Tap(kBalloon);
    float moveIn = MenuManager::Instance()->moveInTime;
    // The checks lie around a quarter and a half of moveInTime. If that were 2 s, they would come
    // 0.4 s, 0.55 s and 1.1 s after the tap.
    driver->Wait(moveIn * 0.25f - 0.1f);
    EXPECT_FALSE(ui->BackButtonDelayPending()) << "the back button waits a quarter of the slide";
    driver->Wait(0.15);
    EXPECT_TRUE(ui->BackButtonDelayPending());
    driver->Wait(moveIn * 0.25f + 0.05f);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "half the usual slide time";
    // Time enough for a parents button still due from the slide back to turn up.
    driver->Wait(2.0);
    EXPECT_FALSE(Active(ui->menuParentsButton)) << "the slide back's parents button was cancelled";
    EXPECT_TRUE(Active(ui->menuBackButton));
    EXPECT_EQ(BalloonSpineController::Instance()
                  ->Object()
                  .GetComponent<engine::SkeletonAnimation>()
                  ->State()
                  ->GetCurrent(0)
                  ->AnimationName(),
              "splash_idle");
}

TEST_F(MenuTest, IconTappedDuringTheSlideToTheMapOpensWithoutBackButtonOrCrossPromotion) {
    Tap(kBalloon);
    driver->Wait(0.6);  // the first stops have come into view; the slide is not over
    // The slide must still be running here, or the tap would be an ordinary one on the map.
    ASSERT_LT(CameraX(), -5.0f);
    driver->Down(0, Stop(0));
    driver->Step();
    driver->Up(0, Stop(0));
    driver->Step();
    UiManager* ui = UiManager::Instance();
    driver->Wait(0.6);  // past the end-of-slide timer
    EXPECT_FALSE(ui->BackButtonDelayPending());
    WaitForScene(SceneAt(0));
    EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, 0);
    // Gives a late back button time to appear over the minigame.
    driver->Wait(3.0);
    EXPECT_FALSE(Active(ui->menuBackButton));
}

TEST_F(MenuTest, TheIconUnderTheLiftingFingerOpens) {
    PopBalloonAndWaitForMap();
    struct Case {
        int pressed;
        engine::Vec2 lift;
        int opens;  // -1: nothing
    };
    // The case that opens nothing comes first, since the game must still be on the map for the
    // second. Both press stop 7: one lifts on free ground, the other on stop 6, which then opens.
    for (Case c : {Case{7, kOffIcons, -1}, Case{7, Stop(6), 6}}) {
        driver->Down(0, Stop(c.pressed));
        driver->Step();
        // A pressed icon grows at once, within the step that handles the press.
        EXPECT_FLOAT_EQ(Icon(c.pressed)->holder->transform.LocalScale().x, IconController::SelectedScale);
        driver->Move(0, c.lift);
        driver->Step();
        // The selection follows the finger: the pressed icon loses it as soon as the finger is
        // elsewhere, and an icon now under the finger takes it.
        EXPECT_FALSE(Icon(c.pressed)->ItemSelected());
        if (c.opens >= 0) {
            EXPECT_TRUE(Icon(c.opens)->ItemSelected());
        }
        driver->Up(0, c.lift);
        driver->Step();
        driver->Wait(0.25);
        EXPECT_FLOAT_EQ(Icon(c.pressed)->holder->transform.LocalScale().x, 1.0f) << "shrunk back";
        if (c.opens < 0) {
            EXPECT_EQ(Current(), "Menu");
            EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, -1);
        } else {
            WaitForScene(SceneAt(c.opens));
            EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, c.opens);
        }
    }
}

TEST_F(MenuTest, OnlyTheFirstTapOfAnOpeningCountsAndACancelledPressOpensNothing) {
    PopBalloonAndWaitForMap();
    driver->Down(0, Stop(2));
    driver->Step();
    // Unlike a lift, a cancelled touch drops the selection without opening the icon it was on.
    driver->Cancel(0);
    driver->Step();
    EXPECT_FALSE(Icon(2)->ItemSelected());
    driver->Wait(0.5);
    EXPECT_EQ(Current(), "Menu");

    Tap(Stop(4));
    Tap(Stop(5));  // while the first one's scene is on its way
    WaitForScene(SceneAt(4));
    EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, 4) << "the song follows the scene that opens";
}

TEST_F(MenuTest, PressesThatStartOnTheInterfaceNeverReachIconsOrBalloon) {
    // An interface element over the balloon's place and over the middle stop.
    engine::Runtime& rt = driver->Runtime();
    engine::Camera* camera = engine::Camera::Main();
    engine::SceneObject* canvas = rt.CreateObject("TestCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    // Places an element over a world point. The point becomes screen pixels through the camera as
    // it stands now, then canvas units by dividing by the scale: pixel 600 at a scale of 2 is 300.
    // The element stays at that place on the screen when the camera moves.
    auto addBlocker = [&](engine::Vec2 worldAtStartView) {
        engine::Vec3 s = camera->WorldToScreenPoint({worldAtStartView.x, worldAtStartView.y, 0});
        float scale = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
        engine::SceneObject* o = rt.CreateObject("Blocker", canvas);
        auto* e = o->AddComponent<engine::UiElement>();
        e->SetAnchor({0, 0});
        e->anchoredPosition = {s.x / scale, s.y / scale};
        e->sizeDelta = {120, 120};
        o->AddComponent<engine::UiImage>();
    };
    addBlocker(kBalloon);
    driver->Step();

    // On the balloon: pressed on the element, slid off it onto the balloon, lifted there.
    engine::Vec2 beside{kBalloon.x + 1.2f, kBalloon.y + 0.6f};
    // The press begins on the element, and that alone decides: sliding onto the balloon and
    // lifting there must not count as a tap on it.
    driver->Down(0, kBalloon);
    driver->Step();
    driver->Move(0, beside);
    driver->Step();
    driver->Up(0, beside);
    driver->Wait(2.0);
    EXPECT_FLOAT_EQ(CameraX(), MenuManager::StartViewX) << "the balloon did not pop";

    // The same on the map (the element is fixed on the screen, so it now lies over a stop).
    Tap(beside);
    // This time the press began at the point beside the element, and the balloon pops. So that
    // point does lie on the balloon, and the earlier touch failed only because of where it
    // started.
    driver->Wait(3.0);
    ASSERT_FLOAT_EQ(CameraX(), 0.0f);
    // The camera has moved 22 units to the right, so the element's fixed place on the screen now
    // covers a world x that is 22 larger. This number has to change with the start view.
    engine::Vec2 under = {kBalloon.x + 22.0f, kBalloon.y};
    driver->Down(0, under);
    driver->Step();
    driver->Move(0, Stop(7));
    driver->Step();
    // The finger is over stop 7 by now, yet no icon may be selected, because the press belongs to
    // the interface.
    for (int p = 0; p < kMinigameCount; ++p) EXPECT_FALSE(Icon(p)->ItemSelected()) << p;
    driver->Up(0, Stop(7));
    driver->Wait(1.0);
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, -1);
}

TEST_F(MenuTest, ParentsMenuMusicAndRateButtonsReachTheMap) {
    ParentsMenuComponent* parents = UiManager::Instance()->GetParentsMenuComponent();
    ASSERT_NE(parents, nullptr);
    EXPECT_FALSE(parents->IsInitiallyMusicMuted());
    driver->Wait(1.0);
    // Raises the menu's event directly, without a click on the button; true means muted.
    parents->OnChangeMusicButtonClickedEvent.Raise(true);
    // The default passed to GetInt is the opposite of the expected value, here and below, so a
    // setting that was never written fails the check.
    EXPECT_EQ(engine::Platform::Get().settings.GetInt("sound", 1), 0);
    EXPECT_FLOAT_EQ(FindSound("bgSong1")->source->Volume(), 0.0f);
    parents->OnChangeMusicButtonClickedEvent.Raise(false);
    EXPECT_EQ(engine::Platform::Get().settings.GetInt("sound", 0), 1);
    EXPECT_GT(FindSound("bgSong1")->source->Volume(), 0.0f);
    parents->OnRateUsButtonClickedEvent.Raise();
    ASSERT_FALSE(driver->Links().empty());
    EXPECT_EQ(driver->Links().back(), AppSettings::RateMeLink);
}

TEST(MenuAlone, WorksWithoutTheLongLivedManagers) {
    // Both are static and may hold values from an earlier test in the same process; focusedOnMap
    // left true would open the menu on the map instead of at the balloon.
    MenuManager::focusedOnMap = false;
    BackgroundSongsArrangement::MinigameIconIndex = -1;
    headless::Options o;
    // The process id gives each test process a data folder of its own, so runs side by side do not
    // share settings.
    o.dataDir =
        (std::filesystem::temp_directory_path() / ("playmap_menu_alone_" + std::to_string(::getpid())))
            .string();
    o.assetDir = PLAYMAP_ASSET_DIR;
    // Starting here skips the preload scene, which is what brings in the long-lived managers.
    o.startScene = "Menu";
    headless::Driver driver(o, game::InstallGame);
    ASSERT_EQ(UiManager::Instance(), nullptr);
    driver.Down(0, kBalloon);
    driver.Step();
    driver.Up(0, kBalloon);
    driver.Wait(3.0);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->GetTransform().Position().x, 0.0f);
    // The icon must open its scene and set the index even though no UiManager exists.
    driver.Down(0, Stop(9));
    driver.Step();
    driver.Up(0, Stop(9));
    driver.Wait(0.5);
    EXPECT_NE(driver.Runtime().FindScene(SceneAt(9)), nullptr);
    EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, 9);
    std::filesystem::remove_all(o.dataDir);
}
