#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
class Timeline;
}  // namespace engine

// The arithmetic lock in front of every adult action: a question of two two-digit numbers and a
// pad of ten keys (1 to 9 then 0), delete and close. Two typed digits are checked at once: right
// turns them green and runs OnChallengeCompleted 0.4 s later as the popup closes; wrong shakes
// the popup and clears the digits after 0.8 s (same question). Close plays the disappear
// animation and closes after 0.6 s without running anything.
// Against a child mashing the pad, the keys answer only a grown-up's way of typing: one finger at a
// time, on the keys, once the question has been read. When a second finger is on the screen, or a
// touch lands off the keys (on the popup, the dim background, the close control), or a key is
// touched within kReadSeconds of the opening, no key types any more and the keys show as switched
// off until the lock is opened again. The third wrong answer in a row closes the lock as Close does,
// so that the next opening draws a new question.
class ChildLockComponent : public engine::Component {
  public:
    struct Problem {
        const char* question;
        int answer;
    };
    static constexpr int kProblemCount = 8;
    static const std::array<Problem, kProblemCount>& Problems();

    static constexpr float kRightDelay = 0.4f;
    static constexpr float kWrongDelay = 0.8f;
    static constexpr float kCloseDelay = 0.6f;
    static constexpr int kWrongAnswersBeforeClosing = 3;
    static constexpr double kReadSeconds = 1.0;  // a grown-up reads the question before typing
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kGreen{0.62352943f, 0.83137256f, 0.37254903f, 1};

    // What runs after a right answer; the opener sets it before each use.
    engine::Callback<void()> OnChallengeCompleted;

    std::array<engine::Ref<engine::Button>, 10> keypadButtons;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::Text> problem;
    engine::Ref<engine::Text> solution;
    engine::Ref<engine::Timeline> spawnTimeline;
    engine::Ref<engine::Timeline> despawnTimeline;
    engine::Ref<engine::Timeline> shakeTimeline;

    void NumberPressed(const std::string& character);
    void DeleteNumber();
    void CloseClicked();
    void SetProblem();
    void EnableKeypad(bool isInteractable);
    bool IsCorrect(const std::string& enteredSolution) const;
    void ShakeLock();

    int CurrentProblem() const { return currentProblem_; }
    const std::string& EnteredText() const { return enteredText_; }
    bool CloseRunning() const { return closeClickedDone_; }
    int WrongAnswersInARow() const { return wrongInARow_; }
    // The keys type nothing for the rest of this opening: the screen has been touched with a
    // second finger, off the keys, or on a key before the question could be read.
    bool KeypadMashed();
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    engine::Sequence RightAnswer();
    engine::Sequence WrongAnswer();
    engine::Sequence Closing();
    void ShowEntry(engine::Color color);

    std::array<engine::Event<>::Token, 10> keyTokens_{};
    engine::Event<>::Token deleteToken_ = 0;
    bool closeClickedDone_ = false;
    std::string enteredText_;
    int currentProblem_ = 0;
    int wrongInARow_ = 0;
    void NoteTouches();
    bool OnKeypad(engine::Vec2 screen) const;
    bool mashed_ = false;
    double openedAt_ = 0.0;
    std::uint64_t notedFrame_ = ~std::uint64_t{0};
};
