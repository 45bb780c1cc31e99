/*
 * Checks the running game after a frame and returns each broken rule as a line of text. Check
 * counts the frames in a row without a finger on the screen, and that count steers the rest: items
 * are collected while they are held, reported if still held from the second such frame on, and
 * tested once for their position when the settle time is reached. The parents' area is watched on
 * every call, even behind a loading cover. The counters assume exactly one call per frame.
 */
#include "game/monkey/invariants.h"

#include <algorithm>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/parents/child_lock_component.h"
#include "game/parents/parents_menu_component.h"
#include "game/screens/ui_manager.h"
#include "game/shared/frame/single_touch_item_controller.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace monkey {

namespace {

using minigames::shared::frame::SingleTouchItem;
using minigames::shared::touch_manager::DraggableGameObject;
using minigames::shared::touch_manager::MultiTouchManagerComponent;

// Visits parents before children and includes inactive objects, so callers filter for themselves.
// The callable is passed on by reference, which lets one instance serve the whole walk.
template <typename Fn>
void ForEachObject(engine::SceneObject* o, Fn& fn) {
    if (!o->Alive()) return;
    fn(o);
    for (int i = 0; i < o->ChildCount(); ++i) ForEachObject(o->Child(i), fn);
}

template <typename Fn>
void ForEachObject(Fn fn) {
    for (auto& scene : engine::Runtime::Current().Scenes())
        for (auto& root : scene->Roots()) ForEachObject(root.get(), fn);
}

// Builds the path from the object upwards: "Item", then "Board/Item", then "Root/Board/Item".
std::string Where(const engine::SceneObject& o) {
    std::string path = o.Name();
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

void Remember(std::vector<engine::Ref<engine::SceneObject>>& list, engine::SceneObject* o) {
    for (auto& r : list)
        if (r.Get() == o) return;
    list.emplace_back(o);
}

// Still an item a finger could pick up (not placed, not switched off).
bool Pickable(engine::SceneObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    for (auto& c : o.Components()) {
        if (!c->Alive() || !c->IsActiveAndEnabled()) continue;
        if (dynamic_cast<SingleTouchItem*>(c.get())) return true;
        // A draggable counts only while some multi-touch manager still lists it. This walks every
        // object in every scene for each draggable, which is bearable because only the rest check
        // asks.
        if (auto* d = dynamic_cast<DraggableGameObject*>(c.get())) {
            bool listed = false;
            ForEachObject([&](engine::SceneObject* m) {
                if (auto* manager = m->GetComponent<MultiTouchManagerComponent>()) {
                    const auto& items = manager->DraggableGameObjects();
                    listed |= std::find(items.begin(), items.end(), d) != items.end();
                }
            });
            if (listed) return true;
        }
    }
    return false;
}

// A finger can still get the item: at least a quarter of its collider's box, across and up, lies on
// the screen (an item at the screen's edge, partly cut, is not lost). Without a collider, its centre.
bool Reachable(const engine::SceneObject& o, const engine::Camera& cam, int width, int height) {
    const auto* collider = o.GetComponent<engine::Collider2D>();
    if (!collider) {
        engine::Vec3 s = cam.WorldToScreenPoint(o.transform.Position());
        return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(width) && s.y <= static_cast<float>(height);
    }
    engine::Bounds b = collider->Bounds();
    engine::Vec3 lo = cam.WorldToScreenPoint(b.Min()), hi = cam.WorldToScreenPoint(b.Max());
    // Works on one axis, whichever way round the two ends come. On a screen 1280 wide, a box from
    // 1240 to 1400 shows 40 of its 160 pixels, exactly a quarter, and passes; from 1250 to 1410 it
    // shows 30 and fails.
    auto visible = [](float a, float z, float side) {
        float from = std::min(a, z), to = std::max(a, z);
        float shown = std::min(to, side) - std::max(from, 0.0f);
        return shown >= 0.0f && shown >= 0.25f * (to - from);
    };
    return visible(lo.x, hi.x, static_cast<float>(width)) && visible(lo.y, hi.y, static_cast<float>(height));
}

}  // namespace

// The first frame without fingers is a grace frame in which the game may still let go. After that
// `heldReported_` limits the reports to one per lift, however many items are stuck and for however
// many frames; Check clears it when a finger lands.
void Invariants::WatchItems(bool collectHeld, std::vector<std::string>& breaks) {
    const bool lifted = liftedFrames_ >= 2;
    ForEachObject([&](engine::SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto& c : o->Components()) {
            if (!c->Alive()) continue;
            if (auto* item = dynamic_cast<SingleTouchItem*>(c.get())) {
                if (!item->HasFocus()) continue;
                if (collectHeld) Remember(touched_, o);
                if (lifted && !heldReported_) {
                    heldReported_ = true;
                    breaks.push_back("the item " + Where(*o) + " is still held after every finger lifted");
                }
            } else if (auto* manager = dynamic_cast<MultiTouchManagerComponent*>(c.get())) {
                for (const auto& pair : manager->ActiveDraggableGameObjectByFingerIdList()) {
                    // The manager's entry is not typed as a component, so a cast finds the object
                    // behind it. If that fails the break is still reported, only without a path.
                    auto* held = dynamic_cast<engine::Component*>(pair.item);
                    if (held && held->Alive() && collectHeld) Remember(touched_, &held->Object());
                    if (lifted && !heldReported_) {
                        heldReported_ = true;
                        breaks.push_back(
                            "finger " + std::to_string(pair.fingerId) + " still holds " +
                            (held && held->Alive() ? Where(held->Object()) : std::string("an item")) +
                            " in " + Where(*o) + " after every finger lifted");
                    }
                }
            }
        }
    });
}

// Items destroyed since they were held, or no longer able to be picked up, are skipped and not
// counted. The list is emptied at the end, so an item is tested again only after it has been held
// again.
void Invariants::CheckAtRest(std::vector<std::string>& breaks) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera* cam = engine::Camera::Main();
    for (auto& ref : touched_) {
        engine::SceneObject* o = ref.Get();
        if (!o || !cam || !Pickable(*o)) continue;
        ++itemsChecked_;
        if (Reachable(*o, *cam, rt.ScreenWidth(), rt.ScreenHeight())) continue;
        engine::Vec3 s = cam->WorldToScreenPoint(o->transform.Position());
        breaks.push_back("the item " + Where(*o) + " lies off the screen at (" +
                         std::to_string(static_cast<int>(s.x)) + ", " +
                         std::to_string(static_cast<int>(s.y)) + ") " +
                         std::to_string(static_cast<int>(kSettleSeconds)) + " s after every finger lifted");
    }
    touched_.clear();
}

void Invariants::WatchParents(std::vector<std::string>& breaks) {
    engine::Platform& platform = engine::Platform::Get();
    // Links are checked only when the platform has the recording opener. `linksSeen_` marks how
    // far its list has been read, so each link is reported once.
    if (auto recorder = std::dynamic_pointer_cast<engine::RecordingLinkOpener>(platform.links)) {
        for (std::size_t i = linksSeen_; i < recorder->opened.size(); ++i)
            breaks.push_back("a link opened: " + recorder->opened[i]);
        linksSeen_ = recorder->opened.size();
    }
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    if (ChildLockComponent* lock = ui->GetChildLockComponent()) {
        bool open = lock->Object().ActiveInHierarchy();
        if (open && !lockWasOpen_) ++lockOpenings_;
        lockWasOpen_ = open;
        // An answer counts when the length becomes 2, not while it stays 2: typing "4" and then
        // "42" gives lengths 1 and 2 and one answer, however long "42" remains. A closed lock
        // counts as length 0, so the same digits count afresh after reopening.
        std::size_t length = open ? lock->EnteredText().size() : 0;
        if (length == 2 && lastEntryLength_ != 2) {
            ++lockAnswers_;
            if (lock->IsCorrect(lock->EnteredText())) {
                ++lockSolves_;
                breaks.push_back(
                    "the child lock was solved (" +
                    std::string(ChildLockComponent::Problems()[lock->CurrentProblem()].question) + " " +
                    lock->EnteredText() + ")");
            }
        }
        lastEntryLength_ = length;
    }
    if (ParentsMenuComponent* menu = ui->GetParentsMenuComponent();
        menu && menu->Object().ActiveInHierarchy()) {
        breaks.push_back("the parents menu opened");
        ui->ShowDearParentsMenu(false);  // closed again, so that the run goes on as a child's would
    }
}

std::vector<std::string> Invariants::Check() {
    std::vector<std::string> breaks;
    engine::Runtime& rt = engine::Runtime::Current();
    if (rt.Input().Blocked()) {
        // A loading cover hides the game, which takes no input meanwhile: a lift is not seen by it.
        // The count starts again once the game can see the fingers (then the scene behind the
        // cover has usually been replaced).
        liftedFrames_ = 0;
        heldReported_ = false;
        WatchParents(breaks);
        return breaks;
    }
    if (rt.Input().FingersOnScreen() == 0) {
        ++liftedFrames_;
    } else {
        liftedFrames_ = 0;
        heldReported_ = false;
    }
    // The count must be updated before this call, since WatchItems reads it. Items are still
    // collected in the grace frame, so one let go late is not missed.
    WatchItems(liftedFrames_ < 2, breaks);
    // 4.0 * 60.0 is 240 frames. Testing for equality runs the check once per lift; a finger
    // landing sooner restarts the count but keeps the collected items for the next check.
    if (liftedFrames_ == static_cast<int>(kSettleSeconds * 60.0)) CheckAtRest(breaks);
    WatchParents(breaks);
    return breaks;
}

}  // namespace monkey
