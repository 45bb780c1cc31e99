/*
 * Tests the sum that guards the parents' menu, then the menu behind it: categories, music switch,
 * rate button, links and version line. Most tests use a fixture whose frames are stepped by hand,
 * so the effect of a call is looked at after whole frames or a chosen number of seconds. The lock
 * is opened with an action, takes keys, and then runs the action, clears for another try, or
 * closes and drops it. Delays are checked from both sides, shortly before and shortly after the
 * expected moment. The plain TEST cases need no scene and only call static functions.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/anim/timeline.h"
#include "game/parents/application_version_component.h"
#include "game/parents/mail_and_link_component.h"
#include "game/parents/mute_music_button_component.h"
#include "game/parents/parents_menu_component.h"
#include "game/parents/platform_category_holder_component.h"
#include "tests/game/overlay_fixture.h"

namespace {

// Opens the lock directly instead of through a menu button. The members ui, lock, rt and links and
// the helpers Answer, Click, Frames and Seconds are inherited.
class ParentsTest : public OverlayFixture {
  protected:
    // The action is moved into the call, and one frame runs so that the opening has taken effect
    // before a test looks at the lock. Tests that never answer correctly pass an empty action.
    void OpenLock(std::function<void()> action) {
        ui->ShowChildLock(std::move(action));
        Frames(1);
    }
    // One disabled key is enough for false. EXPECT_FALSE(KeypadOn()) therefore proves that at
    // least one key is off, not that all of them are.
    bool KeypadOn() const {
        for (auto& key : lock->keypadButtons)
            if (!key->interactable) return false;
        return lock->deleteButton->interactable;
    }
    engine::Color EntryColor() const { return lock->solution->color; }
    ParentsMenuComponent* Menu() const { return ui->GetParentsMenuComponent(); }
    PlatformCategoryHolderComponent* Holder() const { return Menu()->androidCategoryHolder.Get(); }
};

// Compares without a tolerance, so a colour that is still fading towards its target does not count
// as the same.
bool Same(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(ChildLockProblems, EightQuestionsOfTwoTwoDigitNumbersWithTwoDigitAnswers) {
    // regex_match needs the whole text to fit, so the single spaces and the closing equals sign
    // are part of the rule, as in "12 + 34 =". Groups 1 and 3 are the numbers, group 2 is the
    // sign.
    const std::regex form(R"((\d\d) ([+-]) (\d\d) =)");
    for (const auto& p : ChildLockComponent::Problems()) {
        std::cmatch m;
        // Stops here on a mismatch, because the groups would then be empty and stoi throws on an
        // empty text.
        ASSERT_TRUE(std::regex_match(p.question, m, form)) << p.question;
        int a = std::stoi(m[1]), b = std::stoi(m[3]);
        EXPECT_EQ(p.answer, m[2] == "+" ? a + b : a - b) << p.question;
        // The pattern alone would accept "15 - 12 =", but its answer 3 has one digit and fails
        // here.
        EXPECT_GE(p.answer, 10);
        EXPECT_LE(p.answer, 99);
    }
}

TEST_F(ParentsTest, KeysEnterOneToNineThenZero) {
    OpenLock({});
    lock->keypadButtons[0]->onClick.Raise();
    EXPECT_EQ(lock->EnteredText(), "1");
    // Deletes through the method here and through the button's event further down, so both ways
    // are covered.
    lock->DeleteNumber();
    lock->keypadButtons[9]->onClick.Raise();
    EXPECT_EQ(lock->EnteredText(), "0");
    lock->deleteButton->onClick.Raise();
    EXPECT_EQ(lock->EnteredText(), "");
    EXPECT_EQ(lock->solution->text, "");
    EXPECT_TRUE(KeypadOn());
    lock->DeleteNumber();  // nothing left to delete
    EXPECT_EQ(lock->EnteredText(), "");
}

TEST_F(ParentsTest, RightAnswerTurnsGreenAndRunsTheActionAfterFourTenths) {
    int done = 0;
    OpenLock([&] { ++done; });
    EXPECT_TRUE(Same(EntryColor(), ChildLockComponent::kWhite));
    Answer(true);
    EXPECT_TRUE(Same(EntryColor(), ChildLockComponent::kGreen));
    // The keys go off as soon as the answer is judged, so nothing can change the entry while the
    // delay runs.
    EXPECT_FALSE(KeypadOn());
    // 0.3 s lies before the 0.4 s delay and 0.3 + 0.15 = 0.45 s just after it, which pins the
    // moment down with some room for whole frames.
    Seconds(0.3);
    EXPECT_EQ(done, 0);
    Seconds(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(lock->Object().ActiveSelf());
}

TEST_F(ParentsTest, WrongAnswerShakesAndClearsAfterEightTenthsWithTheSameQuestion) {
    int done = 0;
    OpenLock([&] { ++done; });
    // Both the index and the visible text are kept, because a miss must neither draw another
    // question nor rewrite the label.
    const int question = lock->CurrentProblem();
    const std::string shown = lock->problem->text;
    Answer(false);
    EXPECT_TRUE(lock->shakeTimeline->IsPlaying());
    // The opening animation starts with OpenLock, so it has to be over or stopped by now: the two
    // timelines must not play together.
    EXPECT_FALSE(lock->spawnTimeline->IsPlaying());
    EXPECT_FALSE(KeypadOn());
    // The two wrong digits stay readable during the shake and go only when the keys come back.
    EXPECT_EQ(lock->solution->text.size(), 2u);
    Seconds(0.7);
    EXPECT_FALSE(KeypadOn());
    Seconds(0.15);
    EXPECT_TRUE(KeypadOn());
    EXPECT_EQ(lock->solution->text, "");
    EXPECT_TRUE(Same(EntryColor(), ChildLockComponent::kWhite));
    EXPECT_EQ(lock->CurrentProblem(), question);
    EXPECT_EQ(lock->problem->text, shown);
    EXPECT_TRUE(lock->Object().ActiveSelf());
    EXPECT_EQ(done, 0);
}

// The third wrong answer in a row closes the lock as Close does (after the shake), dropping the
// action; fewer misses, or misses spread over two openings, leave it open as before.
TEST_F(ParentsTest, ThirdWrongAnswerInARowClosesTheLock) {
    int done = 0;
    OpenLock([&] { ++done; });
    const int question = lock->CurrentProblem();
    for (int i = 0; i < 2; ++i) {
        Answer(false);
        // 0.85 s is past the 0.8 s clear, so the next answer meets a working keypad.
        Seconds(0.85);
        EXPECT_TRUE(lock->Object().ActiveSelf());
        EXPECT_TRUE(KeypadOn());
        EXPECT_EQ(lock->CurrentProblem(), question);
    }
    Answer(false);
    EXPECT_TRUE(lock->shakeTimeline->IsPlaying());
    Seconds(0.85);
    EXPECT_TRUE(lock->CloseRunning());
    EXPECT_TRUE(lock->despawnTimeline->IsPlaying());
    EXPECT_FALSE(KeypadOn());
    // The close began at about 0.8 s of the wait above, so this takes it past its end;
    // CloseRunsOnceAndDropsTheAction finds a close finished after 0.65 s.
    Seconds(0.65);
    EXPECT_FALSE(lock->Object().ActiveSelf());
    EXPECT_EQ(done, 0);

    // A new opening starts a new count: two misses, then the right answer opens.
    OpenLock([&] { ++done; });
    EXPECT_EQ(lock->WrongAnswersInARow(), 0);
    for (int i = 0; i < 2; ++i) {
        Answer(false);
        Seconds(0.85);
    }
    // This is the third answer of the opening but not a third miss, so the lock opens. The count
    // of exactly 1 also shows that the action of the closed opening did not run late.
    Answer(true);
    Seconds(0.45);
    EXPECT_EQ(done, 1);
}

// Keys pressed with real touches answer only one finger on the keys, after the question could be
// read: once a second finger, a touch off the keys, or a key pressed in the first second has
// touched the screen, no key types (and the keys show as off) until the lock is opened again. The same with
// multi-touch on (as after a minigame) and off (the key's finger is then the only one the interface sees).
TEST_F(ParentsTest, KeysTypeOnlyForOneFingerOnTheKeys) {
    using P = engine::TouchPhase;
    // One wrong way of touching the screen, as a list of frames with the touches seen in each. It
    // is played after a clean tap has typed "5".
    struct Case {
        const char* name;
        std::vector<std::vector<engine::Touch>> frames;  // `key` and `off` are filled in below
    };
    // Marks to be replaced, because the key's place on screen is read only after the lock is open.
    // Only x is compared: -1 becomes the centre of the key, -2 the point off the keys.
    const engine::Vec2 kKey{-1, -1}, kOff{-2, -2};
    // The first value of a touch is its finger number, which stays the same from Began to Ended. A
    // resting finger is listed again in each frame, and an empty list is a frame without touches.
    const Case cases[] = {
        {"a second finger lands while the key is held",
         {{{1, kKey, {}, P::Began}},
          {{1, kKey, {}, P::Stationary}, {2, kOff, {}, P::Began}},
          {{1, kKey, {}, P::Ended}, {2, kOff, {}, P::Stationary}},
          {{2, kOff, {}, P::Ended}}}},
        {"a finger rests elsewhere while the key is tapped",
         {{{2, kOff, {}, P::Began}},
          {{1, kKey, {}, P::Began}, {2, kOff, {}, P::Stationary}},
          {{1, kKey, {}, P::Ended}, {2, kOff, {}, P::Stationary}},
          {{2, kOff, {}, P::Ended}}}},
        {"two keys at once",
         {{{1, kKey, {}, P::Began}, {3, kKey, {}, P::Began}},
          {{1, kKey, {}, P::Ended}, {3, kKey, {}, P::Ended}}}},
        {"a touch off the keys, lifted, then a clean tap",
         {{{2, kOff, {}, P::Began}},
          {{2, kOff, {}, P::Ended}},
          {},
          {{1, kKey, {}, P::Began}},
          {{1, kKey, {}, P::Ended}}}},
    };
    for (bool multiTouch : {false, true}) {
        rt.Input().SetMultiTouchEnabled(multiTouch);
        // A key pressed before the question could be read types nothing, nor does one after it.
        OpenLock({});
        Seconds(0.5);
        // Index 4 is the key that types "5", since the list starts with 1.
        engine::Rect k = lock->keypadButtons[4]->Object().GetComponent<engine::UiElement>()->ScreenRect();
        const engine::Vec2 early{k.x + k.width / 2, k.y + k.height / 2};
        // A tap takes two frames, finger down and finger up, so the entry is checked only after
        // both.
        for (P phase : {P::Began, P::Ended}) {
            engine::InputFrame in;
            in.touches = {{1, early, {}, phase}};
            rt.Frame(1.0 / 60, in);
        }
        EXPECT_EQ(lock->EnteredText(), "") << multiTouch;
        // The second tap comes after the reading time and still types nothing: an early touch
        // blocks the keys for the whole opening and is not merely ignored.
        Seconds(ChildLockComponent::kReadSeconds);
        for (P phase : {P::Began, P::Ended}) {
            engine::InputFrame in;
            in.touches = {{1, early, {}, phase}};
            rt.Frame(1.0 / 60, in);
        }
        EXPECT_EQ(lock->EnteredText(), "") << multiTouch;
        EXPECT_FALSE(KeypadOn()) << multiTouch;
        lock->CloseClicked();
        // Lets the close finish, so that the next OpenLock starts from a closed lock.
        Seconds(0.7);
        for (const Case& c : cases) {
            OpenLock({});
            Seconds(ChildLockComponent::kReadSeconds + 0.1);  // the question has been read
            engine::Rect r = lock->keypadButtons[4]->Object().GetComponent<engine::UiElement>()->ScreenRect();
            // The fixed point (5, 5) has to lie outside the keys, or the cases would not test what
            // their names say.
            const engine::Vec2 key{r.x + r.width / 2, r.y + r.height / 2}, off{5, 5};
            // Takes the touches by value, since it overwrites the marks; the shared cases must
            // stay unchanged for the second multi-touch round.
            auto frame = [&](std::vector<engine::Touch> touches) {
                for (auto& t : touches) {
                    if (t.position.x == kKey.x) t.position = key;
                    if (t.position.x == kOff.x) t.position = off;
                }
                engine::InputFrame in;
                in.touches = std::move(touches);
                rt.Frame(1.0 / 60, in);
            };
            // One finger on a key types.
            frame({{1, key, {}, P::Began}});
            frame({{1, key, {}, P::Ended}});
            // Shows that the keys work at this point, so a "5" that stays "5" below is the effect
            // of the case. Without this the later checks would prove nothing, hence ASSERT.
            ASSERT_EQ(lock->EnteredText(), "5") << c.name << multiTouch;
            for (const auto& f : c.frames) frame(f);
            EXPECT_EQ(lock->EnteredText(), "5") << c.name << multiTouch;
            EXPECT_FALSE(KeypadOn()) << c.name << multiTouch;
            // Nothing types any more in this opening, even with every finger lifted ...
            frame({});
            frame({{1, key, {}, P::Began}});
            frame({{1, key, {}, P::Ended}});
            EXPECT_EQ(lock->EnteredText(), "5") << c.name << multiTouch;
            lock->CloseClicked();
            Seconds(0.7);
            // ... but the next opening types again.
            OpenLock({});
            Seconds(ChildLockComponent::kReadSeconds + 0.1);
            frame({{1, key, {}, P::Began}});
            frame({{1, key, {}, P::Ended}});
            EXPECT_EQ(lock->EnteredText(), "5") << c.name << multiTouch;
            EXPECT_TRUE(KeypadOn()) << c.name << multiTouch;
            lock->CloseClicked();
            Seconds(0.7);
        }
    }
    rt.Input().SetMultiTouchEnabled(false);
}

TEST_F(ParentsTest, CloseRunsOnceAndDropsTheAction) {
    int done = 0;
    OpenLock([&] { ++done; });
    // Leaves a digit in the entry, so that the next opening has something to clear.
    lock->NumberPressed("4");
    lock->CloseClicked();
    lock->CloseClicked();  // a close is already running
    EXPECT_TRUE(lock->despawnTimeline->IsPlaying());
    EXPECT_FALSE(KeypadOn());
    // Still active after 0.5 s and gone after 0.65 s, so the close ends between the two.
    Seconds(0.5);
    EXPECT_TRUE(lock->Object().ActiveSelf());
    Seconds(0.15);
    EXPECT_FALSE(lock->Object().ActiveSelf());
    EXPECT_FALSE(lock->CloseRunning());
    EXPECT_EQ(done, 0);

    OpenLock({});
    EXPECT_EQ(lock->solution->text, "");
    EXPECT_TRUE(Same(EntryColor(), ChildLockComponent::kWhite));
    EXPECT_TRUE(KeypadOn());
    EXPECT_TRUE(lock->spawnTimeline->IsPlaying());
}

TEST_F(ParentsTest, EveryOpeningStartsOnDearParents) {
    ui->ShowDearParentsMenu(true);
    Frames(1);
    // FindCategoryData returns a pointer that is used unchecked, so both categories must be in the
    // list. The references serve both openings, as nothing here changes that list.
    const CategoryData& dear = *Holder()->FindCategoryData(Category::DearParents);
    const CategoryData& contact = *Holder()->FindCategoryData(Category::ContactUs);
    EXPECT_TRUE(dear.panel->ActiveSelf());
    // Moves the menu away from its first category, so that the second opening has something to
    // reset.
    Menu()->OnContactUsButtonClicked();
    EXPECT_TRUE(contact.panel->ActiveSelf());
    EXPECT_FALSE(dear.panel->ActiveSelf());
    EXPECT_EQ(contact.button->Object().GetComponent<engine::UiImage>()->sprite,
              Menu()->highlightedButtonSprite);
    Menu()->Close();
    Frames(1);
    ui->ShowDearParentsMenu(true);
    Frames(1);
    EXPECT_TRUE(dear.panel->ActiveSelf());
    EXPECT_FALSE(contact.panel->ActiveSelf());
    EXPECT_EQ(Holder()->OpenCategory(), static_cast<int>(Category::DearParents));
    EXPECT_FALSE(Menu()->iosCategoryHolder->Object().ActiveSelf());
}

TEST_F(ParentsTest, MusicSwitchStartsFromTheStoredSettingAndReportsEachPress) {
    // Set before the menu is shown, while the value can still take effect.
    Menu()->SetInitiallyMusicMuted(true);
    std::vector<bool> events;
    Menu()->OnChangeMusicButtonClickedEvent.Add([&](bool muted) { events.push_back(muted); });
    ui->ShowDearParentsMenu(true);
    Frames(1);
    MuteMusicButtonComponent& music = *Holder()->GetMuteMusicButtonComponent();
    EXPECT_TRUE(music.offIcon->ActiveSelf());
    EXPECT_FALSE(music.onIcon->ActiveSelf());
    Click(music.Object());
    Click(music.Object());
    Click(music.Object());
    // The event carries the new state: starting muted, the presses give unmuted, muted, unmuted.
    EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(music.onIcon->ActiveSelf());
    EXPECT_FALSE(music.offIcon->ActiveSelf());

    // Only the first opening reads the initial value.
    Menu()->Close();
    // The music is on after three presses, so if this value were read again the switch would go
    // back to muted.
    Menu()->SetInitiallyMusicMuted(true);
    ui->ShowDearParentsMenu(true);
    Frames(1);
    EXPECT_FALSE(music.IsMusicMuted());
}

TEST_F(ParentsTest, RateButtonRaisesItsEvent) {
    int rate = 0;
    Menu()->OnRateUsButtonClickedEvent.Add([&] { ++rate; });
    ui->ShowDearParentsMenu(true);
    Frames(1);
    // The button is found by its object name; a renamed object gives null, and the ASSERT stops
    // before it is used.
    engine::SceneObject* button =
        Holder()->FindCategoryData(Category::DearParents)->panel->FindChild("RateButton");
    ASSERT_NE(button, nullptr);
    Click(*button);
    EXPECT_EQ(rate, 1);
}

TEST_F(ParentsTest, ContactLinksAreTheBuildsSettings) {
    // This local hides the fixture's member of the same name, which is why the recorded links are
    // reached through this->links.
    MailAndLinkComponent links;
    links.OpenWebsiteLink();
    links.OpenPrivacyPolicy();
    links.OpenMail();
    ASSERT_EQ(this->links->opened.size(), 3u);
    // rfind with start position 0 can match only at the beginning, so it works as a starts-with
    // test.
    EXPECT_EQ(this->links->opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(this->links->opened[1].find("privacy-policy.html"), std::string::npos);
    EXPECT_EQ(this->links->opened[2].rfind("mailto:", 0), 0u);
}

TEST_F(ParentsTest, MissingCategoryIsReportedAndOpensNothing) {
    std::vector<std::string> errors;
    engine::Log::SetDebugEnabled(true);
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    // Removes the right entry only while ContactUs is the last one in the list.
    Holder()->categoryDataItems.pop_back();  // ContactUs
    ui->ShowDearParentsMenu(true);
    Frames(1);
    Menu()->OnContactUsButtonClicked();
    // The sink holds a reference to the local errors list, so it has to go before the test
    // returns.
    engine::Log::SetSink(nullptr);
    engine::Log::SetDebugEnabled(false);
    EXPECT_EQ(errors, std::vector<std::string>{"No category data found for: ContactUs"});
    EXPECT_EQ(Holder()->OpenCategory(), static_cast<int>(Category::DearParents));
}

// 2021 is raised to 2022, while 2022 itself and 2025 pass unchanged.
TEST(ApplicationVersion, YearIsNeverBefore2022) {
    EXPECT_EQ(ApplicationVersionComponent::VersionLine("1.2.3", 2021), "ver. 1.2.3 2022");
    EXPECT_EQ(ApplicationVersionComponent::VersionLine("1.2.3", 2022), "ver. 1.2.3 2022");
    EXPECT_EQ(ApplicationVersionComponent::VersionLine("1.2.3", 2025), "ver. 1.2.3 2025");
}

}  // namespace
