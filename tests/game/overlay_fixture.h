#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/app/mono_singleton.h"
#include "game/app/startup_scenes.h"
#include "game/parents/child_lock_component.h"
#include "game/parents/crosspromo_service.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/game/game_fixture.h"

// The real start-up ("_preload" with its kept-alive managers and the overlay, then "Menu"), a
// scene "Minigame01", and helpers to press interface elements with the mouse.
class OverlayFixture : public GameFixture {
  protected:
    OverlayFixture() {
        CrosspromoService::ResetItemIndex();
        RegisterStartupScenes(rt);
        // The map itself is left out: an empty "Menu" keeps these tests to the overlay.
        if (!rt.IsSceneRegistered("Menu")) rt.RegisterScene("Menu", [](engine::Scene&) {});
        rt.RegisterScene("Minigame01", [](engine::Scene&) {});
        rt.LoadSceneNow("_preload");
        Seconds(2);  // the start-up opens "Menu" behind the cover
        ui = UiManager::Instance();
        lock = ui->GetChildLockComponent();
        links = std::make_shared<engine::RecordingLinkOpener>();
        engine::Platform::Get().links = links;
    }

    // One frame in which the mouse presses and releases at the element's centre.
    void Click(const engine::SceneObject& obj) {
        engine::Rect r = obj.GetComponent<engine::UiElement>()->ScreenRect();
        engine::InputFrame in;
        in.mousePosition = {r.x + r.width / 2, r.y + r.height / 2};
        in.mouseDown = in.mouseHeld = in.mouseUp = true;
        rt.Frame(1.0 / 60, in);
    }
    void BackKey() {
        engine::InputFrame in;
        in.backKeyUp = true;
        rt.Frame(1.0 / 60, in);
    }
    // Types the answer of the question shown (or, with `wrong`, another two-digit number).
    void Answer(bool right) {
        int answer = ChildLockComponent::Problems()[lock->CurrentProblem()].answer;
        int typed = right ? answer : (answer == 11 ? 12 : 11);
        lock->NumberPressed(std::to_string(typed / 10));
        lock->NumberPressed(std::to_string(typed % 10));
    }
    bool Active(const engine::SceneObject& o) const { return o.ActiveInHierarchy(); }
    bool Interactable(const engine::SceneObject& o) const {
        return o.GetComponent<engine::Button>()->interactable;
    }

    UiManager* ui = nullptr;
    ChildLockComponent* lock = nullptr;
    std::shared_ptr<engine::RecordingLinkOpener> links;
};
