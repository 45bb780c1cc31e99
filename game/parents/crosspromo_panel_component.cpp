/*
 * Connects three parts: a service that picks the app, a top component that displays it and an
 * animator that moves it in and out. Awake must run before a show can succeed, because without the
 * service ShowConditionValid is false and a show request does nothing. A show picks an item, fills
 * the button, then animates. Clicks travel the other way, from the top component through this
 * panel's own event.
 */
#include "game/parents/crosspromo_panel_component.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "game/parents/crosspromo_animator_component.h"
#include "game/parents/crosspromo_top_component.h"

void CrosspromoPanelComponent::Awake() {
    if (crosspromoTopComponent)
        topToken_ = crosspromoTopComponent->CrosspromoTopClicked.Add(
            [this](const std::string& link) { CrosspromoClickedEvent.Raise(link); });
    if (!crosspromoConfiguration) {
        engine::Log::Error("Crosspromo configuration must be set");
        return;
    }
    // The service takes its own copy of the configuration and checks the date in its constructor,
    // so later edits to the configuration do not reach it.
    crosspromoService_ =
        std::make_unique<CrosspromoService>(*crosspromoConfiguration, engine::Platform::Get().app.identifier);
    if (crosspromoAnimatorComponent) crosspromoAnimatorComponent->SetVisibleTopInstant(false);
    isCrosspromoVisible_ = false;
}

void CrosspromoPanelComponent::OnDestroy() {
    if (crosspromoTopComponent && topToken_) crosspromoTopComponent->CrosspromoTopClicked.Remove(topToken_);
}

bool CrosspromoPanelComponent::ShowConditionValid() const {
    return crosspromoService_ && crosspromoService_->CanShowCrosspromo();
}

void CrosspromoPanelComponent::SetCrosspromoTopVisible(bool setVisible, bool instant) {
    if (setVisible) {
        // This check also guards the dereference below: it is false while the service is null.
        if (!ShowConditionValid()) return;
        // Every show request that gets here advances the shared rotation, even when the panel is
        // already visible.
        const CrosspromoItemData* item = crosspromoService_->GetNextCrosspromoItemData();
        if (!item) return;  // no other app to promote
        if (crosspromoTopComponent) crosspromoTopComponent->SetCrosspromoItem(*item);
        if (crosspromoAnimatorComponent) {
            if (instant)
                crosspromoAnimatorComponent->SetVisibleTopInstant(true);
            else
                crosspromoAnimatorComponent->SetShowTopTrigger();
        }
        isCrosspromoVisible_ = true;
        return;
    }
    if (crosspromoAnimatorComponent) {
        // The hide trigger is sent only after a show, so repeated hide requests do not queue
        // another animation. An instant hide is applied in either state.
        if (instant)
            crosspromoAnimatorComponent->SetVisibleTopInstant(false);
        else if (isCrosspromoVisible_)
            crosspromoAnimatorComponent->SetHideTopTrigger();
    }
    isCrosspromoVisible_ = false;
}

void CrosspromoPanelComponent::SetCrosspromoTopInteractable(bool interactable) {
    if (crosspromoTopComponent) crosspromoTopComponent->SetInteractable(interactable);
}

void CrosspromoPanelComponent::Describe(nlohmann::json& f) const {
    f["isCrosspromoVisible"] = isCrosspromoVisible_;
    f["showConditionValid"] = ShowConditionValid();
    f["itemIndex"] = CrosspromoService::ItemIndex();
}
