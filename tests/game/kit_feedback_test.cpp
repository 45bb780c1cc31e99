/*
 * Runs the shared feedback pieces (stars, smoke, wrong-item holder, bubble, clouds and wheels) in
 * small scenes and checks what they leave on their objects after a known stretch of time. The
 * fixture loads a test scene and collects log lines while a test runs. Time moves through Frames
 * and Seconds at 60 frames a second, so the expected positions and angles can be worked out by
 * hand from single steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/feedback/bubble_controller.h"
#include "game/shared/feedback/cloud_component.h"
#include "game/shared/feedback/smoke_particles_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/feedback/wheel_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "tests/game/game_fixture.h"

namespace {

using minigames::shared::BubbleController;
using minigames::shared::cloud::CloudComponent;
using minigames::shared::particles::VfxBrightStars;
using minigames::shared::wrong_holder::WrongHolderComponent;

class FeedbackTest : public GameFixture {
  protected:
    FeedbackTest() {
        LoadTestScene();
        engine::Log::SetDebugEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    }
    // The sink is shared by the whole process and captures this, so it is removed before log is
    // destroyed and before the base fixture tears down.
    ~FeedbackTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetDebugEnabled(false);
    }
    std::vector<std::string> log;
};

}  // namespace

// The effect is a singleton held by the first live component. A second one destroys its own object
// while being added, so Alive() is already false without a frame in between, and Instance() still
// points at the first.
TEST_F(FeedbackTest, ASecondStarsEffectDestroysItsObjectWithAWarningAndBurstsAtDepthZero) {
    engine::SceneObject* first = rt.CreateObject("Stars");
    VfxBrightStars::AddStarsEmitter(first, 0);
    first->AddComponent<VfxBrightStars>();
    log.clear();
    engine::SceneObject* second = rt.CreateObject("Stars2");
    second->AddComponent<VfxBrightStars>();
    EXPECT_FALSE(second->Alive());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Warning: multiple Stars2 (VfxBrightStars) in scene!");
    EXPECT_EQ(VfxBrightStars::Instance(), first->GetComponent<VfxBrightStars>());

    VfxBrightStars::Instance()->BurstStars({2, 3});
    Frames(1);
    EXPECT_EQ(first->transform.Position(), (engine::Vec3{2, 3, 0}));
    int n = first->GetComponent<engine::ParticleEmitter>()->ParticleCount();
    EXPECT_GE(n, 12);
    EXPECT_LE(n, 25);
    // A scene's own effect takes over once the old one's object is gone.
    rt.Destroy(first);
    EXPECT_EQ(VfxBrightStars::Instance(), nullptr);
}

TEST_F(FeedbackTest, SmokeMovesItsHolderAndPuffsEightAtTheGivenSize) {
    engine::SceneObject* holder = rt.CreateObject("SmokeHolder");
    holder->transform.SetPosition({0, 0, 4});
    engine::SceneObject* smoke = rt.CreateObject("Smoke", holder);
    // The emitter must not play by itself, so that the 8 particles counted below all come from
    // startBurst.
    smoke->AddComponent<engine::ParticleEmitter>()->playOnAwake = false;
    auto* c = smoke->AddComponent<SmokeParticlesController>();
    // The position goes to the parent, which keeps its z of 4, while the size goes to the smoke
    // object's own scale.
    c->startBurst(1, 2, 0.5f);
    Frames(1);
    EXPECT_EQ(holder->transform.Position(), (engine::Vec3{1, 2, 4}));
    EXPECT_FLOAT_EQ(smoke->transform.LocalScale().x, 0.5f);
    EXPECT_EQ(smoke->GetComponent<engine::ParticleEmitter>()->ParticleCount(), 8);
}

TEST_F(FeedbackTest, WrongHolderRunsTheCallbackHalfASecondLaterThenIsGone) {
    engine::SceneObject* holder = rt.Instantiate(WrongHolderComponent::Template(), {1, 1, 0});
    // The item is a child of the holder and would be destroyed with it. The callback runs before
    // that and detaches the item, which is why itemRef is still set at the end while holderRef is
    // empty.
    engine::SceneObject* item = rt.CreateObject("Item", holder);
    int calls = 0;
    engine::Ref<engine::SceneObject> itemRef(item);
    engine::Ref<engine::SceneObject> holderRef(holder);
    holder->GetComponent<WrongHolderComponent>()->PlayWrongAnimationAndDestroy(
        [&] {
            ++calls;
            itemRef->SetParent(nullptr, true);  // the caller takes its item back out
        },
        0.0f);
    EXPECT_EQ(holder->GetComponent<engine::Animator>()->CurrentStateName(), "wrong_item");
    // The two steps bracket the half second: nothing at 0.45 s, called and destroyed by 0.55 s.
    Seconds(0.45);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(holder->Alive());
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(holderRef);  // destroyed and freed: only the handle may be asked
    EXPECT_TRUE(itemRef);
}

TEST_F(FeedbackTest, BubbleClampsItsItemAndMirrorsExactlyWhenAsked) {
    engine::SceneObject* bubble = nullptr;
    engine::SceneObject* itemObj = nullptr;
    engine::SpriteRenderer* item = nullptr;
    BubbleController* ctl = nullptr;
    engine::Sprite a, b, c;
    // Fields are scene data: set in the builder, before the component wakes.
    rt.RegisterScene("B", [&](engine::Scene&) {
        bubble = rt.CreateObject("Bubble");
        itemObj = rt.CreateObject("Item", bubble);
        itemObj->transform.SetLocalScale({0.8f, 0.8f, 1});
        item = itemObj->AddComponent<engine::SpriteRenderer>();
        ctl = bubble->AddComponent<BubbleController>();
        ctl->itemSpriteRenderer = item;
        ctl->itemSprites = {&a, &b, &c};
        auto* anim = bubble->AddComponent<engine::Animator>();
        anim->SetController(BubbleController::ShowHideController());
        ctl->animator = anim;
    });
    rt.LoadSceneNow("B");
    // Shown at once: the end pose of "bubble_show" on the next frame.
    ctl->ShowBubble(true, true);
    Frames(1);
    EXPECT_NEAR(bubble->transform.LocalScale().x, 1.0f, 1e-4);
    ctl->ShowBubble(false, false);
    Seconds(0.3);
    EXPECT_NEAR(bubble->transform.LocalScale().x, 0.0f, 1e-4);
    struct Case {
        int id;
        bool flip;
        int shown;
        float scaleX;
    };
    // Three sprites give ids 0 to 2, so -3 is clamped to 0 and 7 to 2. The order matters: two
    // flips in a row stay at -0.8 and a later unflipped call returns to 0.8, which shows that the
    // sign is set from flip and not toggled.
    for (Case k : {Case{-3, false, 0, 0.8f}, Case{7, true, 2, -0.8f}, Case{1, true, 1, -0.8f},
                   Case{1, false, 1, 0.8f}}) {
        ctl->SetItem(k.id, k.flip);
        EXPECT_EQ(ctl->itemId, k.shown);
        EXPECT_EQ(item->sprite, ctl->itemSprites[static_cast<size_t>(k.shown)]);
        EXPECT_FLOAT_EQ(itemObj->transform.LocalScale().x, k.scaleX) << k.id << " " << k.flip;
    }
}

TEST_F(FeedbackTest, CloudsWrapFiveUnitsBeyondTheEdgesAndWheelsTurnByDistance) {
    for (int direction : {1, -1}) {
        CloudComponent* cloud = nullptr;
        rt.RegisterScene("C", [&](engine::Scene&) {
            AddCamera();
            engine::SceneObject* o = rt.CreateObject("Cloud");
            o->transform.SetPosition({0, 3, 1});
            cloud = o->AddComponent<CloudComponent>();
            cloud->direction = direction;
            cloud->minMaxSpeed = {60, 60};  // one unit per frame
        });
        rt.LoadSceneNow("C");
        // Half the camera's width: 6 * 16/9 is about 10.667, which puts the wrap limit at 15.667.
        // A cloud placed at 15.167 and moved by one unit reaches 16.167, past the limit, so it
        // reappears at 15.667 on the other side.
        const float half = 6.0f * 1280.0f / 720.0f;
        EXPECT_NEAR(cloud->maxX, half, 1e-3);
        engine::Transform& t = cloud->GetTransform();
        t.SetPosition({direction * (half + 4.5f), 3, 1});
        Frames(1);  // to 5.5 beyond the edge: wraps to the other side
        EXPECT_NEAR(t.Position().x, -direction * (half + 5.0f), 1e-3);
        EXPECT_FLOAT_EQ(t.Position().y, 3.0f);
        EXPECT_FLOAT_EQ(t.Position().z, 1.0f);
    }

    engine::SceneObject* wheelObj = rt.CreateObject("Wheel");
    auto* wheel = wheelObj->AddComponent<WheelController>();
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelRotation, 0.0f);  // standing still keeps the angle
    wheelObj->transform.SetPosition({-0.5f, 0, 0});
    Frames(1);  // 0.5 units left in 1/60 s: 30 degrees anticlockwise
    // The stored angle and the transform have opposite signs: moving left gives -30 in
    // wheelRotation and +30 on the object.
    EXPECT_NEAR(wheel->wheelRotation, -30.0f, 1e-3);
    EXPECT_NEAR(wheelObj->transform.Rotation(), 30.0f, 1e-3);
}
