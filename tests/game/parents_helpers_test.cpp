/*
 * Checks three small helper components, each in a scene "S" built by the test itself. The builder
 * lambda runs during LoadSceneNow and fills pointers declared outside it, so these may be used
 * only after the load. From then on a test moves an object, activates one or feeds in a touch, and
 * reads the resulting position or flag.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_element.h"
#include "game/parents/panel_jump_component.h"
#include "game/parents/synchronize_position_component.h"
#include "game/screens/glow_touch_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using HelpersTest = GameFixture;

// A synchronised axis takes the target's value plus the offset, while the other one adds its
// offset to the follower's own value. At load x becomes 1 + 0.5 = 1.5 and y becomes 20 - 1 = 19.
// After the target moves, x is 3 + 0.5 = 3.5 and y is 19 - 1 = 18; the target's y of 7 plays no
// part.
TEST_F(HelpersTest, SynchronizedObjectFollowsItsTargetPerAxisWithOffsets) {
    engine::SceneObject* target = nullptr;
    engine::SceneObject* follower = nullptr;
    rt.RegisterScene("S", [&](engine::Scene&) {
        target = rt.CreateObject("Target");
        target->transform.SetPosition({1, 2, 0});
        follower = rt.CreateObject("Follower");
        follower->transform.SetPosition({10, 20, 5});
        auto* sync = follower->AddComponent<SynchronizePositionComponent>();
        sync->targetTransform = target;
        sync->synchronizeX = true;
        sync->synchronizeY = false;
        sync->xOffset = 0.5f;
        sync->yOffset = -1.0f;
    });
    rt.LoadSceneNow("S");
    EXPECT_EQ(follower->transform.Position(), (engine::Vec3{1.5f, 19.0f, 0.0f}));
    Frames(1);  // the target has not moved: no new synchronisation (y would drift by the offset)
    EXPECT_EQ(follower->transform.Position(), (engine::Vec3{1.5f, 19.0f, 0.0f}));
    target->transform.SetPosition({3, 7, 0});
    Frames(1);
    EXPECT_EQ(follower->transform.Position(), (engine::Vec3{3.5f, 18.0f, 0.0f}));
}

TEST_F(HelpersTest, PanelJumpSetsTheTargetsHeightWhenActivated) {
    engine::UiElement* element = nullptr;
    engine::SceneObject* jump = nullptr;
    rt.RegisterScene("S", [&](engine::Scene&) {
        element = rt.CreateObject("Panel")->AddComponent<engine::UiElement>();
        element->anchoredPosition = {40, 300};
        jump = rt.CreateObject("Jump");
        jump->AddComponent<PanelJumpComponent>()->targetRectTransform = element;
        // Left inactive so that loading keeps the panel at 300. The later SetActive(true) then
        // changes the height at once, with no frame run in between.
        jump->SetActive(false);
    });
    rt.LoadSceneNow("S");
    EXPECT_EQ(element->anchoredPosition.y, 300.0f);
    jump->SetActive(true);
    EXPECT_EQ(element->anchoredPosition.x, 40.0f);
    EXPECT_EQ(element->anchoredPosition.y, PanelJumpComponent::kJumpY);
}

TEST_F(HelpersTest, GlowFollowsTheFirstTouchAndStartsAndStopsItsEmitters) {
    engine::Camera* camera = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
    engine::SceneObject* glow = nullptr;
    rt.RegisterScene("S", [&](engine::Scene&) {
        engine::SceneObject* cam = rt.CreateObject("Camera");
        cam->transform.SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        glow = rt.CreateObject("Glow");
        emitter = glow->AddComponent<engine::ParticleEmitter>();
        // Starts switched off, so that finding it on after the first touch proves the controller
        // did it.
        emitter->emissionEnabled = false;
        auto* controller = glow->AddComponent<GlowTouchController>();
        controller->mainCamera = camera;
        controller->particleSystems = {emitter};
    });
    rt.LoadSceneNow("S");
    auto touch = [&](engine::TouchPhase phase, engine::Vec2 at) {
        engine::InputFrame in;
        in.touches.push_back({0, at, {}, phase});
        rt.Frame(1.0 / 60, in);
    };
    const engine::Vec2 centre{rt.ScreenWidth() / 2.0f, rt.ScreenHeight() / 2.0f};
    touch(engine::TouchPhase::Began, centre);
    EXPECT_TRUE(emitter->emissionEnabled);
    EXPECT_NEAR(glow->transform.Position().x, 0.0f, 1e-4f);
    // The camera stands at z = -10, so the glow is placed 5 units in front of it; x is 0 because
    // the touch is at the screen's centre and the camera at x = 0.
    EXPECT_NEAR(glow->transform.Position().z, -5.0f, 1e-4f);
    touch(engine::TouchPhase::Moved, {centre.x + 100, centre.y});
    EXPECT_GT(glow->transform.Position().x, 0.1f);
    EXPECT_TRUE(emitter->emissionEnabled);
    touch(engine::TouchPhase::Ended, {centre.x + 100, centre.y});
    EXPECT_FALSE(emitter->emissionEnabled);
}

}  // namespace
