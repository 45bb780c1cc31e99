#pragma once

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Placement of a scene object: local position (z is drawing depth, smaller is nearer the viewer),
// rotation about z in degrees, local scale (negative scale mirrors). World values go through the
// parent chain and are computed when asked, so they are never stale.
class Transform {
  public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    void SetPositionX(float x) {
        Vec3 p = Position();
        p.x = x;
        SetPosition(p);
    }
    void SetPositionY(float y) {
        Vec3 p = Position();
        p.y = y;
        SetPosition(p);
    }
    float Rotation() const;  // world, degrees about z
    void SetRotation(float degrees);
    Vec3 LossyScale() const;

    // Local space of this object to world space (x and y; z adds up separately).
    Affine2D LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    SceneObject* Owner() const { return owner_; }

  private:
    SceneObject* owner_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
