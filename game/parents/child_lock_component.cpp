/*
 * Runs the arithmetic lock from opening to closing. OnEnable resets the state and draws a
 * question, key clicks go through KeypadMashed to NumberPressed, and the second digit starts a
 * delayed sequence for a right or wrong answer. The keypad stays off while that sequence waits, so
 * no further digit joins the entry. Touches are judged once a frame, from Update or from a key
 * click, whichever comes first, and a mashed keypad stays off until the next OnEnable.
 */
#include "game/parents/child_lock_component.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/anim/timeline.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"

const std::array<ChildLockComponent::Problem, ChildLockComponent::kProblemCount>&
ChildLockComponent::Problems() {
    static const std::array<Problem, kProblemCount> problems{{
        {"12 + 15 =", 27},
        {"23 + 14 =", 37},
        {"31 + 26 =", 57},
        {"44 + 21 =", 65},
        {"58 - 23 =", 35},
        {"67 - 25 =", 42},
        {"89 - 34 =", 55},
        {"95 - 52 =", 43},
    }};
    return problems;
}

void ChildLockComponent::Awake() {
    enteredText_.reserve(8);
    for (int i = 0; i < 10; ++i) {
        if (!keypadButtons[i]) continue;
        std::string digit(1, static_cast<char>('0' + (i + 1) % 10));
        // The check is made at the click itself, because a touch that mashes the pad may arrive in
        // the same frame as the click, before the keys are switched off.
        keyTokens_[i] = keypadButtons[i]->onClick.Add([this, digit] {
            if (!KeypadMashed()) NumberPressed(digit);
        });
    }
    if (deleteButton) deleteToken_ = deleteButton->onClick.Add([this] { DeleteNumber(); });
}

void ChildLockComponent::OnDestroy() {
    // A zero token means that no handler was added. The handlers capture this, so they must not
    // outlive the component.
    for (int i = 0; i < 10; ++i)
        if (keypadButtons[i] && keyTokens_[i]) keypadButtons[i]->onClick.Remove(keyTokens_[i]);
    if (deleteButton && deleteToken_) deleteButton->onClick.Remove(deleteToken_);
}

void ChildLockComponent::OnEnable() {
    // A close or a check cut short by a deactivation ends with it.
    closeClickedDone_ = false;
    wrongInARow_ = 0;
    // Must come before EnableKeypad(true), which leaves the keys off while mashed_ is set.
    mashed_ = false;
    openedAt_ = engine::Runtime::Current().Time();
    notedFrame_ = ~std::uint64_t{0};
    SetProblem();
    EnableKeypad(true);
    enteredText_.clear();
    ShowEntry(kWhite);
}

void ChildLockComponent::Update() {
    NoteTouches();
}

// Edges count as inside, and delete counts as a key. A missing button, or one without a UiElement,
// is never hit, so a touch in the gaps between keys is off the keypad.
bool ChildLockComponent::OnKeypad(engine::Vec2 screen) const {
    auto inside = [&](const engine::Ref<engine::Button>& b) {
        if (!b) return false;
        const auto* ui = b->Object().GetComponent<engine::UiElement>();
        if (!ui) return false;
        engine::Rect r = ui->ScreenRect();
        return screen.x >= r.x && screen.y >= r.y && screen.x <= r.x + r.width && screen.y <= r.y + r.height;
    };
    for (const auto& key : keypadButtons)
        if (inside(key)) return true;
    return inside(deleteButton);
}

void ChildLockComponent::NoteTouches() {
    engine::Runtime& rt = engine::Runtime::Current();
    // A frame is judged once even though Update and a click may both ask; once mashed, there is
    // nothing more to find out.
    if (mashed_ || notedFrame_ == rt.FrameCount()) return;
    notedFrame_ = rt.FrameCount();
    const engine::InputState& in = rt.Input();
    bool mashed = in.FingersOnScreen() >= 2;
    const bool reading = rt.Time() - openedAt_ < kReadSeconds;
    // Only the start of a touch counts, so a finger that slides off a key does no harm. With the
    // lock opened at 10.0 s, a touch on a key at 10.9 s still mashes the pad, while one at 11.0 s
    // is accepted.
    for (const engine::Touch& t : in.DeviceTouches())
        mashed |= t.phase == engine::TouchPhase::Began && (reading || !OnKeypad(t.position));
    if (!mashed) return;
    mashed_ = true;
    EnableKeypad(false);
}

bool ChildLockComponent::KeypadMashed() {
    // This frame's touches too: the key's click may come before this component's Update.
    NoteTouches();
    return mashed_;
}

void ChildLockComponent::SetProblem() {
    currentProblem_ = engine::Runtime::Current().Rng().Range(0, kProblemCount);
    if (problem) problem->text = Problems()[currentProblem_].question;
}

void ChildLockComponent::EnableKeypad(bool isInteractable) {
    // Keeps a mashed pad off even when WrongAnswer or DeleteNumber asks for it back.
    isInteractable = isInteractable && !mashed_;
    for (auto& key : keypadButtons)
        if (key) key->interactable = isInteractable;
    if (deleteButton) deleteButton->interactable = isInteractable;
}

bool ChildLockComponent::IsCorrect(const std::string& enteredSolution) const {
    int value = 0;
    const char* end = enteredSolution.data() + enteredSolution.size();
    auto [ptr, ec] = std::from_chars(enteredSolution.data(), end, value);
    // The whole entry must be a number: an empty one gives an error, and leftover characters leave
    // ptr short of the end.
    if (ec != std::errc() || ptr != end) return false;
    return value == Problems()[currentProblem_].answer;
}

void ChildLockComponent::ShowEntry(engine::Color color) {
    if (!solution) return;
    solution->text = enteredText_;
    solution->color = color;
}

void ChildLockComponent::NumberPressed(const std::string& character) {
    enteredText_ += character;
    if (solution) solution->text = enteredText_;
    // Every answer has two digits, so the check waits for the second: for 27, typing 2 only shows
    // it and 7 starts the check.
    if (enteredText_.size() < 2) return;
    EnableKeypad(false);
    if (IsCorrect(enteredText_)) {
        wrongInARow_ = 0;
        if (solution) solution->color = kGreen;
        StartSequence(RightAnswer());
    } else {
        ++wrongInARow_;
        ShakeLock();
        StartSequence(WrongAnswer());
    }
}

engine::Sequence ChildLockComponent::RightAnswer() {
    co_await engine::Seconds(kRightDelay);
    // The guarded action is used up by its right answer, so a later opening can never run it
    // again unless its opener sets it anew.
    engine::Callback<void()> action = std::move(OnChallengeCompleted);
    // Cleared before the action runs, so an action that sets a new callback doesn't have it wiped
    // afterwards.
    OnChallengeCompleted = nullptr;
    if (action) action();
    Object().SetActive(false);
}

engine::Sequence ChildLockComponent::WrongAnswer() {
    co_await engine::Seconds(kWrongDelay);
    // The count was raised in NumberPressed, so the third miss in a row arrives here as 3.
    // Returning early keeps the keypad off while the lock closes.
    if (wrongInARow_ >= kWrongAnswersBeforeClosing) {
        // Too many misses for a grown-up: the lock closes, and the guarded action is dropped.
        CloseClicked();
        co_return;
    }
    EnableKeypad(true);
    enteredText_.clear();
    ShowEntry(kWhite);
}

void ChildLockComponent::ShakeLock() {
    // The spawn and despawn timelines also drive the popup's scale and would compete with the
    // shake.
    if (spawnTimeline) spawnTimeline->Stop();
    if (despawnTimeline) despawnTimeline->Stop();
    if (shakeTimeline) {
        shakeTimeline->Stop();
        shakeTimeline->Play();
    }
}

void ChildLockComponent::DeleteNumber() {
    if (enteredText_.empty()) return;
    enteredText_.pop_back();
    if (solution) solution->text = enteredText_;
    EnableKeypad(true);
}

void ChildLockComponent::CloseClicked() {
    // Further clicks during the closing delay would otherwise restart the animation and start a
    // second Closing.
    if (closeClickedDone_) return;
    closeClickedDone_ = true;
    EnableKeypad(false);
    if (shakeTimeline) shakeTimeline->Stop();
    if (spawnTimeline) spawnTimeline->Stop();
    if (despawnTimeline) {
        despawnTimeline->Stop();
        despawnTimeline->Play();
    }
    StartSequence(Closing());
}

engine::Sequence ChildLockComponent::Closing() {
    co_await engine::Seconds(kCloseDelay);
    closeClickedDone_ = false;
    Object().SetActive(false);
}

void ChildLockComponent::Describe(nlohmann::json& f) const {
    f["problem"] = Problems()[currentProblem_].question;
    f["enteredText"] = enteredText_;
    f["closing"] = closeClickedDone_;
    f["wrongAnswersInARow"] = wrongInARow_;
    f["keypadMashed"] = mashed_;
}
