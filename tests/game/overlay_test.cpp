/*
 * Runs the overlay's buttons, child lock, cross-promotion and loading cover after the fixture's
 * start-up. A test calls UiManager or presses an element with Click, then lets time pass with
 * Seconds or Frames so that delays, animations and scene changes can finish. Guarded actions go
 * through the shared lock: click, answer, wait, then check. Results are read from active flags,
 * scale, the current scene and the links the fixture's opener has recorded.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/parents/crosspromo_panel_component.h"
#include "game/parents/crosspromo_top_component.h"
#include "game/parents/parents_menu_component.h"
#include "tests/game/overlay_fixture.h"

namespace {

using OverlayTest = OverlayFixture;

// The waits lie on either side of the one-second delay: at 0.9 s the button is visible but not
// pressable, at 1.1 s it is pressable and the callback has run. Two more seconds show that it does
// not run again.
TEST_F(OverlayTest, AnimatedBackButtonRunsItsCallbackOnceAfterOneSecond) {
    int shown = 0;
    engine::SceneObject& back = *ui->menuBackButton;
    ui->ShowBackButton(true, true, [&] { ++shown; });
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_FALSE(Interactable(back));
    Seconds(0.9);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(Interactable(back));
    Seconds(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Interactable(back));
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_FLOAT_EQ(back.transform.LocalScale().x, 1.0f);  // the "in" animation has ended
    Seconds(2);
    EXPECT_EQ(shown, 1);
}

// Each cancel comes 0.5 s into the one-second delay, and the two seconds after it run well past
// the moment the callback was due. The cases differ only in whether the button is left visible.
TEST_F(OverlayTest, APendingDelayIsDroppedWithoutItsEndStep) {
    struct Case {
        const char* name;
        void (*cancel)(UiManager&);
        bool activeAfter;
    };
    // Stopping the delay leaves the button active, because showing it had already made it so; both
    // hides leave it inactive. The lambdas capture nothing, since they must convert to a plain
    // function pointer, and get the manager as an argument.
    const Case cases[] = {
        {"hide at once", [](UiManager& m) { m.ShowBackButton(false, false, {}); }, false},
        {"stop the delay", [](UiManager& m) { m.StopBackButtonCoroutine(); }, true},
        {"animated hide", [](UiManager& m) { m.ShowBackButton(false, true, {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each starts from a hidden button; the second case leaves
        // it visible, which would otherwise carry over into the third.
        ui->ShowBackButton(false, false, {});
        int shown = 0;
        ui->ShowBackButton(true, true, [&] { ++shown; });
        Seconds(0.5);
        c.cancel(*ui);
        Seconds(2);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(ui->menuBackButton->ActiveSelf(), c.activeAfter);
        EXPECT_FALSE(ui->BackButtonDelayPending());
    }
}

TEST_F(OverlayTest, ParentsButtonHidesAfterItsDelayUnlessShownAgain) {
    engine::SceneObject& parents = *ui->menuParentsButton;
    ui->ShowParentsButton(true, false);
    Frames(2);
    ui->ShowParentsButton(false, true);
    EXPECT_TRUE(parents.ActiveSelf());
    Seconds(1.1);
    EXPECT_FALSE(parents.ActiveSelf());

    // Hidden with animation, then shown at once before the delay ends: it stays, full size and
    // pressable, and the old "out" trigger never plays later.
    ui->ShowParentsButton(true, true);
    Seconds(1.1);
    ui->ShowParentsButton(false, true);
    // At 0.3 s the hide is still waiting for its delay, so the plain show that follows has to
    // cancel it.
    Seconds(0.3);
    ui->ShowParentsButton(true, false);
    Seconds(2);
    EXPECT_TRUE(parents.ActiveSelf());
    EXPECT_TRUE(Interactable(parents));
    EXPECT_FLOAT_EQ(parents.transform.LocalScale().x, 1.0f);
}

TEST_F(OverlayTest, BackButtonShownWithoutAnimationJumpsToTheEndOfParentsButtonIn) {
    ui->ShowBackButton(false, true, {});  // hidden already: nothing to animate out
    ui->ShowBackButton(true, false, [] { FAIL() << "no callback without animation"; });
    Frames(3);
    auto* animator = ui->menuBackButton->GetComponent<engine::Animator>();
    // The back button's animator uses a state named after the parents button. Full scale after
    // three frames shows that the state was entered at its end.
    EXPECT_EQ(animator->CurrentStateName(), "Parents_button_in");
    EXPECT_TRUE(Interactable(*ui->menuBackButton));
    EXPECT_FLOAT_EQ(ui->menuBackButton->transform.LocalScale().x, 1.0f);
}

TEST_F(OverlayTest, BackKeyLeadsHomeOnlyWhileTheHomeButtonShows) {
    int raised = 0;
    ui->AndroidBackButtonPressed.Add([&] { ++raised; });
    SceneChanger::Instance()->GoToScene("Minigame01");
    Seconds(1.5);
    ASSERT_NE(rt.FindScene("Minigame01"), nullptr);
    ui->ShowHomeButton(true);
    EXPECT_TRUE(Active(*ui->homeButton));
    EXPECT_FLOAT_EQ(ui->homeButton->transform.LocalScale().x, 1.0f);
    BackKey();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Menu");
    Seconds(1.5);
    EXPECT_NE(rt.FindScene("Menu"), nullptr);
    EXPECT_EQ(rt.FindScene("Minigame01"), nullptr);

    ui->ShowHomeButton(false);
    ui->ShowHomeButton(false);  // already hidden: nothing
    BackKey();
    Seconds(1.5);
    // The event is raised for the key even while the home button is hidden, so the count grows
    // although no scene changes.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Menu");
    EXPECT_FALSE(Active(*ui->homeButton));
}

TEST_F(OverlayTest, ParentsButtonOpensTheMenuOnlyAfterARightAnswer) {
    ui->ShowParentsButton(true, false);
    Frames(2);
    Click(*ui->menuParentsButton);
    engine::SceneObject& menu = ui->GetParentsMenuComponent()->Object();
    ASSERT_TRUE(lock->Object().ActiveSelf());
    // Types 11 as the wrong number, or 12 when 11 is the right one. The lock stays open
    // afterwards, so the right answer needs no second click on the parents button.
    Answer(false);
    Seconds(1);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(lock->Object().ActiveSelf());
    Answer(true);
    Seconds(0.5);
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_FALSE(lock->Object().ActiveSelf());
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(OverlayTest, CrossPromotionOpensItsLinkOnlyAfterARightAnswer) {
    ui->ShowCrossPromoTop(true);
    Seconds(1);
    CrosspromoTopComponent& top = *ui->crosspromoComponent->crosspromoTopComponent;
    const std::string link = top.CurrentItem().GooglePlayLink;
    ASSERT_FALSE(link.empty());

    Click(top.Object());
    ASSERT_TRUE(lock->Object().ActiveSelf());
    lock->CloseClicked();
    Seconds(1);
    EXPECT_FALSE(lock->Object().ActiveSelf());
    EXPECT_TRUE(links->opened.empty());

    Click(top.Object());
    Answer(false);
    Seconds(1);
    EXPECT_TRUE(links->opened.empty());
    Answer(true);
    Seconds(0.5);
    EXPECT_EQ(links->opened, std::vector<std::string>{link});

    // The guarded action is used up: solving the lock opened for something else opens no link.
    ui->ShowChildLock({});
    Frames(1);
    Answer(true);
    Seconds(0.5);
    EXPECT_EQ(links->opened.size(), 1u);
}

TEST_F(OverlayTest, CrossPromotionButtonCanBeSwitchedOff) {
    ui->ShowCrossPromoTop(true);
    Seconds(1);
    engine::SceneObject& top = ui->crosspromoComponent->crosspromoTopComponent->Object();
    // The child lock is the sign to watch: a click that got through would open it, as in the test
    // above.
    ui->CrossPromoTopIntractable(false);
    Click(top);
    EXPECT_FALSE(lock->Object().ActiveSelf());
    ui->CrossPromoTopIntractable(true);
    ui->ShowCrossPromoTop(false);
    EXPECT_FALSE(ui->crosspromoComponent->IsCrosspromoVisible());
}

TEST_F(OverlayTest, MenuBackButtonRaisesItsEvent) {
    int clicks = 0;
    auto token = ui->MenuBackButtonClickedEvent.Add([&] { ++clicks; });
    ui->ShowBackButton(true, false, {});
    Frames(2);
    Click(*ui->menuBackButton);
    EXPECT_EQ(clicks, 1);
    ui->MenuBackButtonClickedEvent.Remove(token);
    ui->MenuBackButtonClicked();  // no subscriber: nothing
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// The canvas as a whole is off two frames into the scene change and on again two seconds later.
TEST_F(OverlayTest, TheLoadingCoverHidesTheButtons) {
    ui->ShowHomeButton(true);
    Frames(1);
    EXPECT_TRUE(ui->overlayCanvas->Enabled());
    SceneChanger::Instance()->GoToScene("Minigame01");
    Frames(2);
    EXPECT_FALSE(ui->overlayCanvas->Enabled());
    Seconds(2);
    EXPECT_TRUE(ui->overlayCanvas->Enabled());
    EXPECT_NE(engine::EventSystem::Current(), nullptr);
}

}  // namespace
