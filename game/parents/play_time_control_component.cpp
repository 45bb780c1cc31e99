#include "game/parents/play_time_control_component.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/playtime/play_time_manager.h"

void PlayTimeControlComponent::OnChoiceClicked(int minutes) {
    if (PlayTimeManager* playTime = PlayTimeManager::Instance()) playTime->ChooseLimitMinutes(minutes);
    Refresh();
}

void PlayTimeControlComponent::OnAddTenClicked() {
    if (PlayTimeManager* playTime = PlayTimeManager::Instance()) playTime->AddTenMinutes();
    Refresh();
}

void PlayTimeControlComponent::Refresh() {
    PlayTimeManager* playTime = PlayTimeManager::Instance();
    int limit = playTime ? playTime->LimitSeconds() : 0;
    int chosen = limit % 60 == 0 ? limit / 60 : -1;
    bool addTen = playTime && playTime->LimitOn();
    int played = playTime ? static_cast<int>(std::floor(playTime->UsedSeconds() / 60.0)) : 0;
    if (refreshed_ && chosen == chosenMinutes_ && addTen == shownAddTen_ && played == shownMinutesPlayed_)
        return;
    refreshed_ = true;
    chosenMinutes_ = -1;
    for (Choice& c : choices) {
        bool lit = c.minutes == chosen;
        if (lit) chosenMinutes_ = chosen;
        if (c.plate) c.plate->color = lit ? kChosenPlateColor : kPlateColor;
        if (c.label) c.label->color = lit ? kChosenInk : kInk;
    }
    if (addTenButton) addTenButton->interactable = addTen;
    shownAddTen_ = addTen;
    if (playedToday && played != shownMinutesPlayed_) playedToday->text = std::to_string(played) + " min";
    shownMinutesPlayed_ = played;
}

void PlayTimeControlComponent::Describe(nlohmann::json& f) const {
    f["chosenMinutes"] = chosenMinutes_;
    f["addTenEnabled"] = shownAddTen_;
}
