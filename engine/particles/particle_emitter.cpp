/*
 * Simulates particles that live in one list of world-space values and turns them into quads. A
 * step ages and moves the existing particles first, drops the dead, then advances the emission
 * clock and appends new ones, and last hands those inside trigger zones to a callback that may
 * edit them. This order frees room under the particle limit before emission and keeps new
 * particles from moving in the step that created them. Drawing only reads the values the step left
 * behind.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/time_window.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_module.h"

namespace engine {

namespace {

float Pick(Random& rng, FloatRange r) {
    return rng.Range(r.min, r.max);
}

// One random number serves all four channels, so the result lies on the straight blend between the
// two colours: red to blue at 0.25 gives (0.75, 0, 0.25), never an unrelated hue.
Color Pick(Random& rng, const ColorRange& r) {
    float u = rng.Value();
    return {Lerp(r.min.r, r.max.r, u), Lerp(r.min.g, r.max.g, u), Lerp(r.min.b, r.max.b, u),
            Lerp(r.min.a, r.max.a, u)};
}

}  // namespace

void ParticleEmitter::SetBursts(std::span<const ParticleBurst> bursts) {
    bursts_.assign(bursts.begin(), bursts.end());
    // By time, keeping the given order of equal times; an insertion sort, as the lists are short and
    // a stable sort would ask for a buffer.
    for (size_t i = 1; i < bursts_.size(); ++i)
        for (size_t j = i; j > 0 && bursts_[j].time < bursts_[j - 1].time; --j)
            std::swap(bursts_[j], bursts_[j - 1]);
}

void ParticleEmitter::Play() {
    playing_ = true;
    // Makes the next step include its own starting point; otherwise a burst at exactly 0 would
    // count as already passed.
    fromStart_ = true;
    clock_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Emit(int count) {
    Reserve();
    EmitAt(count);
}

// Capacity only grows, and a negative maxParticles counts as 0. The pointer list gets the same
// room because a particle enters it at most once per step.
void ParticleEmitter::Reserve() {
    std::size_t want = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < want) particles_.reserve(want);
    if (inside_.capacity() < want) inside_.reserve(want);
    // Bursts are often set while playing (a burst where an item lands): room for a few.
    if (bursts_.capacity() < 4) bursts_.reserve(4);
}

void ParticleEmitter::EmitAt(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    Vec3 origin = t.Position();
    Vec3 lossy = t.LossyScale();
    // Mirroring must not shrink or flip the particles, hence the absolute values: a world scale of
    // (2, -4) gives 3.
    float scale = (std::abs(lossy.x) + std::abs(lossy.y)) * 0.5f;
    float baseAngle = directionDegrees + t.Rotation();
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) EmitOne(origin, scale, baseAngle);
}

void ParticleEmitter::EmitOne(Vec3 origin, float scale, float baseAngle) {
    Random& rng = Runtime::Current().Rng();
    Particle p;
    float angle = (baseAngle + rng.Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f)) * kDeg2Rad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    p.position = origin;
    if (shapeRadius > 0.0f) {
        // The square root spreads particles evenly over the disc's area; without it they would
        // crowd the centre. A random value of 0.25 lands at half the radius, which encloses a
        // quarter of the area.
        float r = shapeRadius * scale * std::sqrt(rng.Value());
        float a = rng.Range(0.0f, 2.0f * kPi);
        p.position.x += r * std::cos(a);
        p.position.y += r * std::sin(a);
    }
    p.velocity = dir * (Pick(rng, startSpeed) * scale);
    p.startLifetime = p.remainingLifetime = Pick(rng, startLifetime);
    p.startSize = Pick(rng, startSize) * scale;
    p.rotation = Pick(rng, startRotation);
    p.angularVelocity = Pick(rng, angularVelocity);
    p.startColor = Pick(rng, startColor);
    // The curves are evaluated at age 0 here because a new particle can be drawn before its first
    // ageing step.
    p.size = p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(0.0f));
    p.color = colorOverLifetime.Empty() ? p.startColor : p.startColor * colorOverLifetime.Evaluate(0.0f);
    particles_.push_back(p);
}

// The survivors keep their order, so the order in which the quads are drawn does not jump when a
// particle dies.
void ParticleEmitter::RemoveDead() {
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleEmitter::Simulate(float dt) {
    Reserve();
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position, so the new speed already counts in this step: at speed
        // 5 with gravity -10 and a step of 0.1, the speed becomes 4 and the particle moves 0.4.
        p.velocity += gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.angularVelocity * dt;
        float age = p.NormalizedAge();
        p.size = p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(age));
        p.color = colorOverLifetime.Empty() ? p.startColor : p.startColor * colorOverLifetime.Evaluate(age);
    }
    RemoveDead();

    if (playing_) {
        float from = clock_, to = clock_ + std::max(dt, 0.0f);
        bool includeFrom = fromStart_;
        fromStart_ = false;
        Random& rng = Runtime::Current().Rng();
        auto burst = [&](const ParticleBurst& b) {
            // A maxCount below minCount is raised to minCount. With emission disabled the clock
            // still passes the burst, so it is lost rather than postponed.
            if (emissionEnabled) EmitAt(rng.Range(b.minCount, std::max(b.maxCount, b.minCount) + 1));
            return true;
        };
        float emitting = 0.0f;  // seconds of this step within the emitter's duration
        if (looping && duration > 0.0f) {
            ForEachPassed(bursts_, from, to, includeFrom, duration, burst);
            // Keeps the overshoot, so loops do not drift: with duration 5, a clock at 4.9 and a
            // step of 0.3 continue at 0.2.
            clock_ = std::fmod(to, duration);
            emitting = to - from;
        } else {
            // Also taken by a looping emitter without a positive duration. The step is cut at the
            // end of the duration: from 4.9 with a step of 0.3 and duration 5, only 0.1 seconds
            // emit.
            float end = std::min(to, std::max(duration, 0.0f));
            // includeFrom lets a burst at 0 fire even when the duration is 0 and the clock cannot
            // advance.
            if (end > from || includeFrom) ForEachPassed(bursts_, from, end, includeFrom, 0.0f, burst);
            emitting = std::max(end - from, 0.0f);
            clock_ = end;
        }
        if (emissionEnabled && rateOverTime > 0.0f) {
            rateCarry_ += rateOverTime * emitting;
            // Whole particles are emitted and the fraction is carried over: 25 per second with
            // steps of 0.1 gives 2, then 3. Particles refused by the limit are not carried, so no
            // backlog builds up.
            int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            EmitAt(n);
        }
        if (!looping && clock_ >= duration && particles_.empty()) playing_ = false;
    }

    ReportZones();
}

void ParticleEmitter::AddTriggerZone(ParticleTriggerZone* zone, Liveness alive) {
    if (!zone) return;
    for (const Zone& z : zones_)
        if (z.zone == zone) return;
    zones_.push_back({zone, std::move(alive)});
}

void ParticleEmitter::RemoveTriggerZone(ParticleTriggerZone* zone) {
    std::erase_if(zones_, [&](const Zone& z) { return z.zone == zone; });
}

void ParticleEmitter::ReportZones() {
    // Expired zones go first because the loop below calls through their raw pointers. A zone added
    // without a flag stays until it is removed explicitly.
    std::erase_if(zones_, [](const Zone& z) { return z.alive && !*z.alive; });
    if (zones_.empty() || particles_.empty() || !onParticlesInside) return;
    inside_.clear();
    for (Particle& p : particles_) {
        Vec2 at = p.position.XY();
        for (const Zone& z : zones_)
            if (z.zone->ZoneEnabled() && z.zone->Contains(at)) {
                inside_.push_back(&p);
                // One hit is enough; overlapping zones must not list the same particle twice.
                break;
            }
    }
    if (inside_.empty()) return;
    // The callback may destroy this emitter, so a local copy of the flag is checked before any
    // member is touched again.
    Liveness alive = LivenessFlag();
    // The pointers lead into particles_, which already has its full capacity, so an Emit from the
    // callback does not move them while maxParticles is unchanged.
    onParticlesInside(std::span<Particle*>(inside_));
    if (!*alive) return;
    inside_.clear();
    RemoveDead();
}

Bounds ParticleEmitter::GetBounds() const {
    Vec3 pos = GetTransform().Position();
    if (particles_.empty()) return Bounds(pos, {});
    // Seeded from a particle rather than the emitter, which may have moved far from what it
    // emitted.
    Bounds b(particles_.front().position, {});
    for (const Particle& p : particles_) {
        float r = p.size * 0.7072f;  // half the diagonal: any rotation fits
        b.Encapsulate({p.position.x - r, p.position.y - r, pos.z});
        b.Encapsulate({p.position.x + r, p.position.y + r, pos.z});
    }
    return b;
}

void ParticleEmitter::Draw(DrawContext& ctx) const {
    if (particles_.empty()) return;
    // Quads keep the sprite's proportions, with the longer side equal to the particle size.
    float ax = 0.5f, ay = 0.5f;
    if (sprite) {
        Vec2 s = sprite->SizeInUnits();
        float longer = std::max(s.x, s.y);
        // These are half extents: a sprite of 2 by 1 units gives 0.5 and 0.25, so a particle of
        // size 4 is drawn 4 wide and 2 high.
        if (longer > 0.0f) ax = 0.5f * s.x / longer, ay = 0.5f * s.y / longer;
    }
    const Vec2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const Affine2D& m = ctx.worldToTarget;
    for (const Particle& p : particles_) {
        Color c = p.color.Clamped();
        if (c.a <= 0.0f || p.size <= 0.0f) continue;
        float rad = p.rotation * kDeg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        Vec2 right = Vec2{cs, sn} * (p.size * ax);
        Vec2 up = Vec2{-sn, cs} * (p.size * ay);
        Vec2 center = p.position.XY();
        // Corners run top-left, top-right, bottom-right, bottom-left before the target transform,
        // matching the order of uvs.
        Vec2 corners[4] = {m.Apply(center - right + up), m.Apply(center + right + up),
                           m.Apply(center + right - up), m.Apply(center - right - up)};
        if (sprite)
            AddSpriteQuads(*ctx.list, *sprite, corners, c, ctx.clip, ctx.clipRect);
        else
            ctx.list->AddQuad(kNoTexture, corners, uvs, c, ctx.clip, ctx.clipRect);
    }
}

void ParticleEmitter::Describe(nlohmann::json& f) const {
    f["particleCount"] = ParticleCount();
    f["playing"] = playing_;
    f["emissionEnabled"] = emissionEnabled;
    f["rateOverTime"] = rateOverTime;
    f["time"] = clock_;
    f["sortingOrder"] = sortingOrder;
}

void ParticleEmitter::Awake() {
    Renderer::Awake();
    ParticleModule::Get().Add(this);
    Reserve();
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

// Unregisters before the base class tears down, the reverse of the order in Awake.
void ParticleEmitter::OnDestroy() {
    ParticleModule::Get().Remove(this);
    Renderer::OnDestroy();
}

}  // namespace engine
