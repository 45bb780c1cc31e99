#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

// The play-time row of the "Dear parents" tab: one round choice per daily limit (no limit, 10 to
// 60 minutes), the chosen one lit; a "+10" button that gives ten minutes more today; and how long
// the child has played today, of how many minutes. It reads and changes the PlayTimeManager (nothing without
// one).
class PlayTimeControlComponent : public engine::Component {
  public:
    static constexpr engine::Color kPlateColor{0.86f, 0.93f, 0.99f, 1.0f};
    static constexpr engine::Color kChosenPlateColor{1.0f, 0.71f, 0.28f, 1.0f};
    static constexpr engine::Color kInk{0.2f, 0.24f, 0.32f, 1.0f};
    static constexpr engine::Color kChosenInk{1.0f, 1.0f, 1.0f, 1.0f};

    struct Choice {
        int minutes = 0;  // 0: no limit
        engine::Ref<engine::Button> button;
        engine::Ref<engine::UiImage> plate;
        engine::Ref<engine::Text> label;  // absent for the "no limit" choice, which is a picture
    };
    std::vector<Choice> choices;
    engine::Ref<engine::Button> addTenButton;
    engine::Ref<engine::Text> playedToday;

    void OnChoiceClicked(int minutes);
    void OnAddTenClicked();
    // The choice shown lit, or -1 when the limit is none of them (a --play-limit run).
    int ChosenMinutes() const { return chosenMinutes_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    void Refresh();
    int chosenMinutes_ = -1;
    int shownLimit_ = -1;
    int shownPlayed_ = -1;
    int shownAllowed_ = -1;
    bool shownAddTen_ = true;
    bool refreshed_ = false;
};
