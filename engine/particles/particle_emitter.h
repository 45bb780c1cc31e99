#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/anim/key_curve.h"
#include "engine/core/ref.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_settings.h"
#include "engine/particles/particle_trigger_zone.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Emits and draws particles in world space (they stay where they are when the emitter moves).
//
// Each frame (module slot 2) an active, enabled emitter: ages and moves its particles (gravity,
// angular velocity, size and colour over life) and removes the dead ones; then, while playing,
// advances its clock, emits the bursts the clock passed and `rateOverTime` particles per second
// (when emissionEnabled); then reports the particles inside its trigger zones. New particles
// appear at the emitter's current world position (plus a random point of the shape radius) and
// move from the next frame on. The emitter's world scale (mean of |x| and |y|) scales start size,
// start speed and the shape radius; its world rotation turns the emission direction.
//
// The clock runs for `duration` seconds: looping emitters start over (and fire their bursts again),
// the others stop emitting and stop playing once their last particle is gone. Random values come
// from the runtime's random source. Storage for maxParticles is reserved up front; emission beyond
// it is dropped.
class ParticleEmitter : public Renderer {
  public:
    // --- main settings ---
    bool playOnAwake = true;  // plays each time the object is activated
    bool looping = true;
    float duration = 5.0f;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};    // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    ColorRange startColor;
    ColorGradient colorOverLifetime;  // multiplies the start colour; empty = none
    KeyCurve sizeOverLifetime;        // multiplies the start size over 0..1 of life; empty = none
    Vec2 gravity;                     // world units per second squared
    float directionDegrees = 90.0f;   // emitter-local direction of travel (90 = up)
    float spreadDegrees = 360.0f;     // full width of the cone of directions around it
    float shapeRadius = 0.0f;         // particles start anywhere in a disc of this radius
    int maxParticles = 1000;
    const Sprite* sprite = nullptr;  // drawn as tinted rotated quads; none = plain coloured squares

    // --- emission ---
    bool emissionEnabled = true;  // rate and bursts; Emit works regardless
    float rateOverTime = 10.0f;   // particles per second while playing
    // Replaces the burst list (reusing its storage, so a burst set during play allocates nothing
    // once the list has held as many).
    void SetBursts(std::span<const ParticleBurst> bursts);
    void SetBursts(std::initializer_list<ParticleBurst> bursts) {
        SetBursts(std::span<const ParticleBurst>(bursts.begin(), bursts.size()));
    }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }

    // --- playback ---
    // Starts the clock from 0 (also while playing): the bursts at time 0 fire again on this
    // frame's step, while particles already flying live on.
    void Play();
    // Stops emitting; live particles live out their lifetime.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Removes every particle.
    void Clear() { particles_.clear(); }
    float EmitterTime() const { return clock_; }

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<Particle> Particles() { return particles_; }
    std::span<const Particle> Particles() const { return particles_; }

    // --- trigger zones ---
    // With `alive`, the zone is dropped once that flag turns false (pass the collider's
    // LivenessFlag()).
    void AddTriggerZone(ParticleTriggerZone* zone, Liveness alive = {});
    void RemoveTriggerZone(ParticleTriggerZone* zone);
    void ClearTriggerZones() { zones_.clear(); }
    // Called once per frame when particles lie inside an enabled zone, with those particles. Edits
    // to them are kept; a remainingLifetime of 0 or less removes the particle before it is drawn.
    std::function<void(std::span<Particle*> inside)> onParticlesInside;

    // One frame as the particle module runs it (does not check the enabled flag or activity).
    void Simulate(float deltaTime);

    Bounds GetBounds() const override;
    void Draw(DrawContext& ctx) const override;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct Zone {
        ParticleTriggerZone* zone = nullptr;
        Liveness alive;
    };

    void EmitOne(Vec3 origin, float scale, float baseAngle);
    void EmitAt(int count);
    void Reserve();
    void RemoveDead();
    void ReportZones();

    std::vector<Particle> particles_;
    std::vector<Particle*> inside_;
    std::vector<ParticleBurst> bursts_;
    std::vector<Zone> zones_;
    bool playing_ = false;
    bool fromStart_ = false;  // the clock has just started: bursts at exactly 0 are still ahead
    float clock_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
