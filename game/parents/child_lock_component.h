#pragma once

#include <array>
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
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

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
};
