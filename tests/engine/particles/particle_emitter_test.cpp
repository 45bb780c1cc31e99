/*
 * An emitter in a small scene is driven by fixed 1/60 s frames, and its particles are counted
 * after bursts, steady emission, stopping and trigger-zone callbacks; the last test looks at the
 * quads it draws. EmitterScene starts it with nothing of its own to emit, so a test sees only the
 * particles it asks for. Counts are read after Frames(), because emission and ageing happen as the
 * runtime advances.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/object.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A quiet emitter (no rate, no play on awake, particles that stand still and live long).
struct EmitterScene {
    Runtime rt;
    SceneObject* obj = nullptr;
    ParticleEmitter* emitter = nullptr;

    EmitterScene() {
        rt.RegisterScene("S", [&](Scene&) {
            obj = rt.CreateObject("Stars");
            emitter = obj->AddComponent<ParticleEmitter>();
            // Set while the scene is being built, before the load runs Awake, so it is in time to
            // keep the emitter from starting by itself.
            emitter->playOnAwake = false;
            emitter->rateOverTime = 0.0f;
            emitter->startSpeed = 0.0f;
            emitter->startLifetime = 10.0f;
            emitter->maxParticles = 5000;
        });
        rt.LoadSceneNow("S");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt, InputFrame{});
    }
};

// Everything right of x = 1.
struct RightOf : ParticleTriggerZone {
    bool Contains(Vec2 p) const override { return p.x > 1.0f; }
};

}  // namespace

// Both ends of the range must turn up, not just be respected. The widest case, 12 to 99, has 88
// counts; if they are equally likely, the chance of missing a given end in 1000 trials is about 1
// in 90000.
TEST(ParticleEmitter, BurstCountsStayInTheirInclusiveRange) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{8, 8}, Case{3, 3}, Case{12, 25}, Case{12, 99}}) {
        EmitterScene s;
        s.emitter->SetBursts({{0.0f, c.min, c.max}});
        int lo = 1 << 30, hi = 0;
        for (int trial = 0; trial < 1000; ++trial) {
            // Without this the particles of earlier trials, which live 10 s, would be counted too.
            s.emitter->Clear();
            s.emitter->Play();
            s.Frames(1);
            lo = std::min(lo, s.emitter->ParticleCount());
            hi = std::max(hi, s.emitter->ParticleCount());
        }
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
    }
}

TEST(ParticleEmitter, PlayRefiresTheBurstWhileOldParticlesStayInWorldSpace) {
    EmitterScene s;
    s.emitter->looping = false;
    s.emitter->SetBursts({{0.0f, 5, 5}});
    s.emitter->Play();
    s.Frames(3);
    EXPECT_EQ(s.emitter->ParticleCount(), 5);
    s.obj->transform.SetPosition({3.0f, 2.0f, 0.0f});
    s.Frames(2);  // moving alone emits nothing and moves nothing
    EXPECT_EQ(s.emitter->ParticleCount(), 5);
    s.emitter->Play();  // while the first burst still flies
    s.Frames(1);
    ASSERT_EQ(s.emitter->ParticleCount(), 10);
    int atOrigin = 0, atNew = 0;
    for (const Particle& p : s.emitter->Particles()) {
        // Exact comparison works because the start speed is 0, so particles stay on the spot where
        // they were emitted.
        if (p.position.XY() == Vec2{0.0f, 0.0f}) ++atOrigin;
        if (p.position.XY() == Vec2{3.0f, 2.0f}) ++atNew;
    }
    EXPECT_EQ(atOrigin, 5);
    EXPECT_EQ(atNew, 5);
}

TEST(ParticleEmitter, RateOverTimeEmissionSwitchAndStop) {
    EmitterScene s;
    s.emitter->rateOverTime = 100.0f;
    s.emitter->startLifetime = 0.5f;
    s.emitter->Play();
    s.Frames(6);  // 0.1 s
    EXPECT_NEAR(s.emitter->ParticleCount(), 10, 1);
    s.Frames(54);  // 1 s in all: half a second of particles alive
    // The count levels off at rate times lifetime: 100 per second * 0.5 s = 50.
    EXPECT_NEAR(s.emitter->ParticleCount(), 50, 1);
    s.emitter->emissionEnabled = false;
    // One second is twice the lifetime, so the particles emitted before the switch have all died.
    s.Frames(60);
    EXPECT_EQ(s.emitter->ParticleCount(), 0);
    s.emitter->emissionEnabled = true;
    s.Frames(30);
    EXPECT_NEAR(s.emitter->ParticleCount(), 50, 1);
    s.emitter->Stop();
    EXPECT_FALSE(s.emitter->IsPlaying());
    s.Frames(15);  // the last ones live out
    // After 0.25 s, half of the 0.5 s lifetime, the older half of the 50 is gone.
    EXPECT_NEAR(s.emitter->ParticleCount(), 25, 1);
    s.Frames(30);
    EXPECT_EQ(s.emitter->ParticleCount(), 0);
}

TEST(ParticleEmitter, TriggerZoneReportsOncePerFrameAndLifetimeEditsAreKept) {
    EmitterScene s;
    RightOf zone;
    s.emitter->AddTriggerZone(&zone);
    s.emitter->Emit(3);  // at x 0: outside
    s.obj->transform.SetPosition({2.0f, 0.0f, 0.0f});
    s.emitter->Emit(4);        // at x 2: inside
    std::vector<int> reports;  // particles inside, per call
    std::uint64_t lastFrame = 0;
    int callsThisFrame = 0;
    s.emitter->onParticlesInside = [&](std::span<Particle*> inside) {
        // The counter restarts at 1 when the frame number changes, so a second call within one
        // frame would make it 2.
        callsThisFrame = s.rt.FrameCount() == lastFrame ? callsThisFrame + 1 : 1;
        lastFrame = s.rt.FrameCount();
        EXPECT_EQ(callsThisFrame, 1);
        reports.push_back(static_cast<int>(inside.size()));
        inside[0]->remainingLifetime = 0.0f;  // killed
        // This index needs at least two particles inside. Each call kills one, so the calls see 4,
        // 3 and 2, and just one is left inside after the third; a further frame would be too many
        // for this callback.
        inside[1]->remainingLifetime = 100.0f;
    };
    s.Frames(1);
    EXPECT_EQ(reports, std::vector<int>{4});
    // Seven were emitted; the one whose lifetime was set to 0 is gone within the same frame.
    EXPECT_EQ(s.emitter->ParticleCount(), 6);
    int kept = 0;
    for (const Particle& p : s.emitter->Particles())
        if (p.remainingLifetime > 50.0f) ++kept;
    EXPECT_EQ(kept, 1);
    s.Frames(2);
    EXPECT_EQ(reports, (std::vector<int>{4, 3, 2}));
    // Three left outside and one inside.
    EXPECT_EQ(s.emitter->ParticleCount(), 4);
}

TEST(ParticleEmitter, DrawsOneTintedQuadPerLiveParticle) {
    EmitterScene s;
    s.emitter->startColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    s.emitter->colorOverLifetime.keys = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
    s.emitter->startSize = 2.0f;
    s.emitter->startLifetime = 1.0f;
    s.emitter->Emit(3);
    s.Frames(30);  // half of their life
    DrawList list;
    DrawContext ctx;
    ctx.list = &list;
    s.emitter->Draw(ctx);
    // Three particles with four vertices each.
    ASSERT_EQ(list.vertices.size(), 12u);
    // The alpha falls from 1 to 0 over the lifetime, so it is 0.5 after 30 of 60 frames; the
    // tolerance covers one frame's step of 1/60.
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 0.02f);
    // The start colour and the colour over lifetime are multiplied: green is 0 * 1.
    EXPECT_FLOAT_EQ(list.vertices[0].color.g, 0.0f);
    // Neighbouring vertices span an edge, so their distance is the start size of 2, not the
    // diagonal of about 2.83.
    EXPECT_NEAR(Vec2::Distance(list.vertices[0].position, list.vertices[1].position), 2.0f, 1e-4f);
}
