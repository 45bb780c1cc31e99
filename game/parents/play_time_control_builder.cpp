/*
 * Builds the play-time row: an hourglass with today's minutes under it, a line of limit buttons
 * from left to right, and a larger "+10" button at the end. The widgets are handed to one control
 * component, which later recolours them and takes their clicks. That component is added first
 * because the click handlers capture its pointer.
 */
#include "game/parents/play_time_control_builder.h"

#include <string>

#include "game/parents/play_time_control_component.h"
#include "game/playtime/play_time_settings.h"
#include "game/screens/overlay_widgets.h"

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr float kRowY = -250.0f;
constexpr float kFirstChoiceX = -455.0f;
// Plates are 112 wide, so a step of 126 leaves a gap of 14; the third choice sits at -455 + 2 *
// 126 = -203.
constexpr float kChoiceStep = 126.0f;
constexpr engine::Vec2 kChoiceSize{112.0f, 112.0f};

}  // namespace

PlayTimeControlComponent* BuildPlayTimeControl(engine::SceneObject& panel) {
    engine::SceneObject* row = overlay::Element("PlayTime", &panel, kCentre, {0.0f, 0.0f}, {1400.0f, 740.0f});
    auto* control = row->AddComponent<PlayTimeControlComponent>();

    // What the row is about, and today's play under it.
    engine::SceneObject* clock =
        overlay::Element("Hourglass", row, kCentre, {-600.0f, kRowY + 12.0f}, {96, 96});
    overlay::Image(clock, "hourglass-not-done")->raycastTarget = false;
    control->playedToday = overlay::Label(row, "PlayedToday", "0 min", 26.0f, PlayTimeControlComponent::kInk,
                                          {-600.0f, kRowY - 58.0f}, {220, 36}, true);

    float x = kFirstChoiceX;
    for (int minutes : playtime::kLimitChoices) {
        std::string name = minutes == 0 ? "NoLimit" : "Limit" + std::to_string(minutes);
        engine::Button* b =
            overlay::PictureButton(row, name, "ui-button-plate", kCentre, {x, kRowY}, kChoiceSize);
        PlayTimeControlComponent::Choice choice;
        choice.minutes = minutes;
        choice.button = b;
        choice.plate = b->Object().GetComponent<engine::UiImage>();
        if (minutes == 0) {
            engine::SceneObject* sign = overlay::Element("Sign", &b->Object(), kCentre, {0, 4}, {70, 70});
            overlay::Image(sign, "infinity")->raycastTarget = false;
        } else {
            choice.label = overlay::Label(&b->Object(), "Minutes", std::to_string(minutes), 44.0f,
                                          PlayTimeControlComponent::kInk, {0, 4}, kChoiceSize, true);
        }
        // The minutes are captured by value, as the loop variable is gone by the time of a click.
        b->onClick.Add([control, minutes] { control->OnChoiceClicked(minutes); });
        // The list stores a copy, so the button, plate and label must be filled in before this.
        control->choices.push_back(choice);
        x += kChoiceStep;
    }

    // After the loop x is already one step past the last choice; 70 more puts the centres 196
    // apart, a clear gap of 196 - 56 - 65 = 75.
    engine::Button* addTen =
        overlay::PictureButton(row, "AddTen", "ui-button-plate", kCentre, {x + 70.0f, kRowY}, {130, 130});
    addTen->Object().GetComponent<engine::UiImage>()->color = {0.49f, 0.85f, 0.34f, 1.0f};
    overlay::Label(&addTen->Object(), "Plus", "+10", 46.0f, {1, 1, 1, 1}, {0, 4}, {130, 130}, true);
    addTen->onClick.Add([control] { control->OnAddTenClicked(); });
    control->addTenButton = addTen;
    return control;
}
