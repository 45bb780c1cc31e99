/*
 * Builds the cross-promotion button and the components that run it. The button carries its own
 * animator, whose two clips slide it vertically between a place above the screen's edge and its
 * resting place. A separate object holds the component that triggers those clips, and the panel
 * component ties the button, the animator component and a default configuration together.
 */
#include "game/parents/crosspromo_builder.h"

#include <memory>

#include "engine/anim/animator.h"
#include "game/parents/crosspromo_animator_component.h"
#include "game/parents/crosspromo_panel_component.h"
#include "game/parents/crosspromo_top_component.h"
#include "game/screens/overlay_layout.h"
#include "game/screens/overlay_widgets.h"

namespace {

// The button is anchored to the top edge, where negative y lies below it, so the layout's distance
// from the top changes sign.
constexpr float kShownY = -overlay_layout::kCrosspromoCentre.y;
constexpr float kHiddenY = 200.0f;

// Showing drops the button 22 units past its resting place at 0.4 s and settles it by 0.6 s;
// hiding dips 16 units first, then lifts it out by 0.4 s.
std::shared_ptr<engine::AnimatorController> Controller() {
    auto show = std::make_shared<engine::AnimClip>();
    show->name = "show_crosspromo_top";
    show->duration = 0.6f;
    show->AddTrack("", "ui.anchoredPosition.y",
                   engine::KeyCurve::Smooth({{0.0f, kHiddenY}, {0.4f, kShownY - 22.0f}, {0.6f, kShownY}}));
    auto hide = std::make_shared<engine::AnimClip>();
    hide->name = "hide_crosspromo_top";
    hide->duration = 0.4f;
    hide->AddTrack("", "ui.anchoredPosition.y",
                   engine::KeyCurve::Smooth({{0.0f, kShownY}, {0.12f, kShownY - 16.0f}, {0.4f, kHiddenY}}));
    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = "hide_crosspromo_top";
    c->AddState("hide_crosspromo_top", hide);
    c->AddState("show_crosspromo_top", show);
    // Each trigger has the same name as its state, which lets CrosspromoAnimatorComponent use one
    // hash both for SetTrigger and for Play. Renaming one means renaming the other, and the
    // strings hashed there.
    c->AddTransition({"", "show_crosspromo_top", "show_crosspromo_top", -1.0f, false});
    c->AddTransition({"", "hide_crosspromo_top", "hide_crosspromo_top", -1.0f, false});
    return c;
}

}  // namespace

CrosspromoPanelComponent* BuildCrosspromo(engine::SceneObject& canvas) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* panelObj = overlay::Stretched("CrosspromoPanel", &canvas);

    // Top right; the map keeps its icons and its flag clear of it.
    constexpr float size = overlay_layout::kCrosspromoSize;
    engine::Button* button =
        overlay::PictureButton(panelObj, "CrosspromoTop", "ui-button-plate", {1.0f, 1.0f},
                               {-overlay_layout::kCrosspromoCentre.x, kHiddenY}, {size, size});
    engine::SceneObject& top = button->Object();
    top.GetComponent<engine::UiImage>()->color = {1.0f, 0.86f, 0.4f, 1.0f};
    engine::SceneObject* iconObj =
        overlay::Element("Icon", &top, {0.5f, 0.5f}, {0, 0}, {size * 0.68f, size * 0.68f});
    auto* icon = overlay::Image(iconObj, "");
    // The icon covers the middle of the button, so it must let touches through to it.
    icon->raycastTarget = false;
    icon->preserveAspect = true;

    auto* animator = top.AddComponent<engine::Animator>();
    animator->SetController(Controller());
    auto* topComponent = top.AddComponent<CrosspromoTopComponent>();
    topComponent->button = button;
    topComponent->icon = icon;

    engine::SceneObject* animObj = rt.CreateObject("CrosspromoAnimator", panelObj);
    auto* animatorComponent = animObj->AddComponent<CrosspromoAnimatorComponent>();
    animatorComponent->animator = animator;

    auto* panel = panelObj->AddComponent<CrosspromoPanelComponent>();
    panel->crosspromoConfiguration =
        std::make_shared<CrosspromoConfiguration>(CrosspromoConfiguration::Default());
    panel->crosspromoTopComponent = topComponent;
    panel->crosspromoAnimatorComponent = animatorComponent;
    return panel;
}
