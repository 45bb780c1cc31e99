/*
 * Shows the play-time limit and today's minutes, and passes button clicks on to the play-time
 * manager. The row is refreshed on enabling, in each update and right after a click, so it also
 * follows changes made elsewhere. The shown values are remembered, so an unchanged frame touches
 * no widget.
 */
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
    // A limit of 1200 seconds gives 20, 0 gives the no-limit choice, and 90 gives -1, which lights
    // none.
    int chosen = limit % 60 == 0 ? limit / 60 : -1;
    bool addTen = playTime && playTime->LimitOn();
    int played = playTime ? static_cast<int>(std::floor(playTime->UsedSeconds() / 60.0)) : 0;
    int allowed = addTen ? static_cast<int>(std::floor(playTime->AllowanceSeconds() / 60.0)) : -1;
    if (refreshed_ && chosen == shownLimit_ && addTen == shownAddTen_ && played == shownPlayed_ &&
        allowed == shownAllowed_)
        return;
    refreshed_ = true;
    shownLimit_ = chosen;
    // Stays -1 for a whole-minute limit that no button offers, although shownLimit_ then holds
    // those minutes.
    chosenMinutes_ = -1;
    for (Choice& c : choices) {
        bool lit = c.minutes == chosen;
        if (lit) chosenMinutes_ = chosen;
        if (c.plate) c.plate->color = lit ? kChosenPlateColor : kPlateColor;
        if (c.label) c.label->color = lit ? kChosenInk : kInk;
    }
    if (addTenButton) addTenButton->interactable = addTen;
    shownAddTen_ = addTen;
    // Minutes played today, and of how many while there is a limit: "12 / 20 min".
    if (playedToday && (played != shownPlayed_ || allowed != shownAllowed_))
        playedToday->text =
            std::to_string(played) + (allowed >= 0 ? " / " + std::to_string(allowed) : "") + " min";
    // Updated last, because the text check above compares with the old values.
    shownPlayed_ = played;
    shownAllowed_ = allowed;
}

void PlayTimeControlComponent::Describe(nlohmann::json& f) const {
    f["chosenMinutes"] = chosenMinutes_;
    f["addTenEnabled"] = shownAddTen_;
}
