/*
 * Assembles the popup as one object tree under the given parent: a canvas, a full-screen dimming
 * root that carries the lock component and the three timelines, and a popup with the question, the
 * answer plate and the keys. The builder hands the lock references to its texts, buttons and
 * timelines, and the lock does the rest at run time. Animation tracks find their targets by path
 * from the root, so the name "Popup" has to be the same in the tracks and in the tree.
 */
#include "game/parents/child_lock_builder.h"

#include <memory>

#include "engine/anim/timeline.h"
#include "game/parents/child_lock_component.h"
#include "game/screens/overlay_widgets.h"
#include "game/shared/frame/scene_kit.h"

namespace {

constexpr engine::Vec2 kPopupSize{1000.0f, 800.0f};
// Shared by the root's image and by both fades, so the spawn fade ends and the despawn fade begins
// at the same darkness.
constexpr float kDimAlpha = 0.55f;
constexpr engine::Color kInk{0.29f, 0.2f, 0.48f, 1.0f};

engine::AnimTrack Track(const char* path, const char* property, engine::KeyCurve curve) {
    return {path, property, std::move(curve)};
}

std::shared_ptr<engine::TimelineAsset> SpawnAsset() {
    auto a = std::make_shared<engine::TimelineAsset>();
    auto pop = engine::KeyCurve::Smooth({{0.0f, 0.5f}, {0.22f, 1.06f}, {0.35f, 1.0f}});
    a->AddPropertyTrack("Popup", {Track("Popup", "scale.x", pop), Track("Popup", "scale.y", pop)});
    a->AddPropertyTrack(
        "Dim", {Track("", "graphic.alpha", engine::KeyCurve::Linear({{0.0f, 0.0f}, {0.25f, kDimAlpha}}))});
    return a;
}

// Starts from the scale and dim that the spawn animation ends on, so the change from one to the
// other shows no jump. The popup is gone at 0.4 s and the dim at 0.5 s, both inside the lock's
// kCloseDelay of 0.6 s.
std::shared_ptr<engine::TimelineAsset> DespawnAsset() {
    auto a = std::make_shared<engine::TimelineAsset>();
    auto shrink = engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.12f, 1.05f}, {0.4f, 0.0f}});
    a->AddPropertyTrack("Popup", {Track("Popup", "scale.x", shrink), Track("Popup", "scale.y", shrink)});
    a->AddPropertyTrack(
        "Dim", {Track("", "graphic.alpha", engine::KeyCurve::Linear({{0.0f, kDimAlpha}, {0.5f, 0.0f}}))});
    return a;
}

// The swings are positions, not offsets: they start and end at x = 0, where the popup is anchored,
// so moving the popup means shifting these keys too. At 0.45 s the shake is over, before the wrong
// digits are cleared at kWrongDelay (0.8 s).
std::shared_ptr<engine::TimelineAsset> ShakeAsset() {
    auto a = std::make_shared<engine::TimelineAsset>();
    a->AddPropertyTrack("Popup", {Track("Popup", "ui.anchoredPosition.x",
                                        engine::KeyCurve::Linear({{0.0f, 0.0f},
                                                                  {0.06f, -36.0f},
                                                                  {0.14f, 32.0f},
                                                                  {0.22f, -24.0f},
                                                                  {0.3f, 16.0f},
                                                                  {0.38f, -8.0f},
                                                                  {0.45f, 0.0f}})),
                                  Track("Popup", "scale.x", engine::KeyCurve::Constant(1.0f)),
                                  Track("Popup", "scale.y", engine::KeyCurve::Constant(1.0f))});
    return a;
}

engine::Button* Key(engine::SceneObject* parent, const std::string& name, const std::string& sprite,
                    engine::Vec2 at, const std::string& digit) {
    engine::Button* key =
        overlay::PictureButton(parent, name, sprite, {0.5f, 0.5f}, at, {140.0f, 140.0f}, "keypadClick");
    // The delete key passes an empty digit and shows its picture alone.
    if (!digit.empty()) overlay::Label(&key->Object(), "Digit", digit, 76.0f, kInk, {0, 6}, {140, 140}, true);
    return key;
}

}  // namespace

ChildLockComponent* BuildChildLock(engine::SceneObject& parent) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* canvasObj = rt.CreateObject("ChildLockCanvas", &parent);
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 30;

    // The root dims the screen and catches every touch behind the popup.
    engine::SceneObject* root = overlay::Stretched("ChildLock", canvasObj);
    overlay::Image(root, "", {0.08f, 0.05f, 0.18f, kDimAlpha}, false);

    engine::SceneObject* popup = overlay::Element("Popup", root, {0.5f, 0.5f}, {0, 0}, kPopupSize);
    overlay::Image(popup, "ui-lock-popup", {1, 1, 1, 1}, false);

    auto* lock = root->AddComponent<ChildLockComponent>();
    overlay::Label(popup, "Hint", "For grown-ups", 40.0f, {1, 1, 1, 0.9f}, {0, 348}, {600, 60}, true);
    lock->problem = overlay::Label(popup, "Problem", "", 72.0f, {1, 1, 1, 1}, {0, 282}, {700, 90}, true);
    // The answer sits on a dark plate so that white and green digits both read.
    engine::SceneObject* plate = overlay::Element("AnswerPlate", popup, {0.5f, 0.5f}, {0, 128}, {360, 120});
    overlay::Image(plate, "ui-tab", {0.5f, 0.36f, 0.78f, 1.0f}, false);
    lock->solution =
        overlay::Label(popup, "Solution", "", 84.0f, ChildLockComponent::kWhite, {0, 130}, {360, 120}, true);

    engine::SceneObject* pad = overlay::Element("Keypad", popup, {0.5f, 0.5f}, {0, -150}, {900, 320});
    // Index i holds digit (i + 1) % 10, so index 9 is the 0 key. For i = 9 the row is 1 and the
    // column 3, which gives x = -300 + 450 = 150.
    for (int i = 0; i < 10; ++i) {
        int row = i < 6 ? 0 : 1;
        int column = i < 6 ? i : i - 6;
        float x = row == 0 ? -375.0f + 150.0f * column : -300.0f + 150.0f * column;
        std::string digit(1, static_cast<char>('0' + (i + 1) % 10));
        lock->keypadButtons[i] =
            Key(pad, "Key" + digit, "ui-key-plate", {x, row == 0 ? 75.0f : -85.0f}, digit);
    }
    // Takes the fifth place of the lower row, right of the 0, which centres that row (-300 to 300)
    // under the six keys above.
    lock->deleteButton = Key(pad, "Delete", "ui-key-delete", {300.0f, -85.0f}, "");

    engine::Button* close =
        overlay::PictureButton(popup, "Close", "ui-button-close", {1.0f, 1.0f}, {-40.0f, -40.0f}, {130, 130});
    close->onClick.Add([lock] { lock->CloseClicked(); });

    lock->spawnTimeline =
        minigames::shared::frame::AddTimeline(root, SpawnAsset(), engine::TimelineWrap::Hold, true);
    lock->despawnTimeline =
        minigames::shared::frame::AddTimeline(root, DespawnAsset(), engine::TimelineWrap::Hold, false);
    lock->shakeTimeline =
        minigames::shared::frame::AddTimeline(root, ShakeAsset(), engine::TimelineWrap::Hold, false);
    // Switched off only after everything is wired. The canvas itself stays active, so the root,
    // which is the returned lock's own object, is what has to be activated to open the popup.
    root->SetActive(false);
    return lock;
}
