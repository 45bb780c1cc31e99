/*
 * Creates the overlay's objects and stores them in the UiManager fields through which that class
 * later shows, hides and animates them. The home, back and parents buttons share one corner
 * position and start inactive. Back and parents also get an animator controller each, built around
 * a state name that UiManager owns. Clicks go straight back to the manager's handlers.
 */
#include "game/screens/overlay_builder.h"

#include <memory>

#include "engine/anim/animator.h"
#include "game/parents/child_lock_builder.h"
#include "game/parents/child_lock_component.h"
#include "game/parents/crosspromo_builder.h"
#include "game/parents/crosspromo_panel_component.h"
#include "game/parents/parents_menu_builder.h"
#include "game/parents/parents_menu_component.h"
#include "game/screens/overlay_layout.h"
#include "game/screens/overlay_widgets.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
// The layout measures inwards from the corner, while y grows upwards here, so y changes sign: a
// centre of (120, 120) becomes an offset of (120, -120) from the top left.
constexpr engine::Vec2 kCornerOffset{overlay_layout::kCornerButtonCentre.x,
                                     -overlay_layout::kCornerButtonCentre.y};
constexpr engine::Vec2 kButtonSize{overlay_layout::kCornerButtonSize, overlay_layout::kCornerButtonSize};

// "in" pops the button out of nothing with a small overshoot; "out" shrinks it away. Both
// states hold their last pose; "trigger_in" / "trigger_out" switch to them from any state.
std::shared_ptr<engine::AnimatorController> ButtonController(const char* inState) {
    // The default state keeps the scale at zero, so an activated button stays invisible until its
    // trigger is taken.
    auto hidden = std::make_shared<engine::AnimClip>();
    hidden->name = "hidden";
    hidden->AddTrack("", "scale.x", engine::KeyCurve::Constant(0.0f));
    hidden->AddTrack("", "scale.y", engine::KeyCurve::Constant(0.0f));

    auto in = std::make_shared<engine::AnimClip>();
    // The clip and its state take the caller's name because UiManager also plays this state
    // directly, by the same constant, to show a button without animation.
    in->name = inState;
    in->duration = 0.5f;
    auto pop = engine::KeyCurve::Smooth({{0.0f, 0.0f}, {0.3f, 1.15f}, {0.5f, 1.0f}});
    in->AddTrack("", "scale.x", pop);
    in->AddTrack("", "scale.y", pop);
    // Slides in from the left during the first 0.3 s: x starts at -60, outside the canvas edge,
    // and reaches 120 just as the scale peaks at 1.15.
    in->AddTrack("", "ui.anchoredPosition.x",
                 engine::KeyCurve::Smooth({{0.0f, -60.0f}, {0.3f, kCornerOffset.x}}));

    auto out = std::make_shared<engine::AnimClip>();
    out->name = "button_out";
    out->duration = 0.35f;
    // Swells to 1.1 in the first 0.1 s, then shrinks to nothing by 0.35 s.
    auto shrink = engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.1f, 1.1f}, {0.35f, 0.0f}});
    out->AddTrack("", "scale.x", shrink);
    out->AddTrack("", "scale.y", shrink);

    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = "hidden";
    c->AddState("hidden", hidden);
    c->AddState(inState, in);
    c->AddState("button_out", out);
    // The trigger names must match the strings hashed in UiManager::TriggerIn and TriggerOut;
    // renaming one side alone would leave the buttons without their animation.
    c->AddTransition({"", inState, "trigger_in", -1.0f, true});
    c->AddTransition({"", "button_out", "trigger_out", -1.0f, false});
    return c;
}

engine::SceneObject* AnimatedButton(engine::SceneObject* canvas, const char* name, const char* sprite,
                                    const char* inState) {
    engine::Button* button =
        overlay::PictureButton(canvas, name, sprite, kTopLeft, kCornerOffset, kButtonSize);
    // The button is not pressable while it animates; it keeps its colours meanwhile.
    button->disabledColor = button->normalColor;
    engine::SceneObject& obj = button->Object();
    obj.AddComponent<engine::Animator>()->SetController(ButtonController(inState));
    obj.SetActive(false);
    return &obj;
}

}  // namespace

void BuildOverlay(engine::SceneObject& root, UiManager& ui) {
    overlay::RegisterUiBinders();
    engine::Runtime& rt = engine::Runtime::Current();

    engine::SceneObject* canvasObj = rt.CreateObject("OverlayCanvas", &root);
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    // UiManager disables this canvas while the loading panel is active.
    ui.overlayCanvas = canvas;
    // The one event system of the run: it lives on with the overlay, so every scene has one.
    rt.CreateObject("EventSystem", &root)->AddComponent<engine::EventSystem>();

    // The home button has no animation: shown means full size.
    engine::Button* homeButton = overlay::PictureButton(canvasObj, "HomeButton", "ui-button-home", kTopLeft,
                                                        kCornerOffset, kButtonSize);
    // The handlers hold the manager by reference, so it has to outlive the buttons.
    homeButton->onClick.Add([&ui] { ui.HomeButtonClicked(); });
    engine::SceneObject* home = &homeButton->Object();
    home->SetActive(false);
    ui.homeButton = home;

    engine::SceneObject* back =
        AnimatedButton(canvasObj, "MenuBackButton", "ui-button-back", UiManager::kBackButtonInState);
    back->GetComponent<engine::Button>()->onClick.Add([&ui] { ui.MenuBackButtonClicked(); });
    ui.menuBackButton = back;

    engine::SceneObject* parents =
        AnimatedButton(canvasObj, "MenuParentsButton", "ui-button-parents", UiManager::kParentsButtonInState);
    parents->GetComponent<engine::Button>()->onClick.Add([&ui] { ui.MenuParentsButtonClicked(); });
    ui.menuParentsButton = parents;

    // UiManager::Start subscribes to this component's click event, so the field must be filled
    // before Start runs.
    ui.crosspromoComponent = BuildCrosspromo(*canvasObj);
    ui.parentsMenuComponent = BuildParentsMenu(root);
    ui.childLockComponent = BuildChildLock(root);
}
