/*
 * Derives world placement by recursing up the parent chain to the root, where local and world
 * values coincide. The world setters convert back into the parent's space and store only the local
 * value. x and y go through a 2D affine matrix, while z uses just the depth offset and z scale.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {

Affine2D Transform::LocalToWorld() const {
    Affine2D local = Affine2D::TRS(localPosition_.XY(), localRotation_, {localScale_.x, localScale_.y});
    // The parent's matrix stands on the left so that the local placement applies first: local x 3
    // under an unrotated parent at x 10 with scale 2 gives 16.
    if (SceneObject* p = owner_->Parent()) return p->transform.LocalToWorld() * local;
    return local;
}

Vec3 Transform::Position() const {
    SceneObject* p = owner_->Parent();
    if (!p) return localPosition_;
    return p->transform.TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
    SceneObject* p = owner_->Parent();
    localPosition_ = p ? p->transform.InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    SceneObject* p = owner_->Parent();
    // Angles add up without wrapping: 350 under a parent at 20 gives 370.
    return p ? p->transform.Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    SceneObject* p = owner_->Parent();
    localRotation_ = p ? degrees - p->transform.Rotation() : degrees;
}

Vec3 Transform::LossyScale() const {
    SceneObject* p = owner_->Parent();
    return p ? Vec3::Scale(p->transform.LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Affine2D m = LocalToWorld();
    Vec2 xy = m.Apply(local.XY());
    Vec3 pos = Position();
    float zScale = LossyScale().z;
    return {xy.x, xy.y, pos.z + local.z * zScale};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine2D inv = LocalToWorld().Inverse();
    Vec2 xy = inv.Apply(world.XY());
    Vec3 pos = Position();
    float zScale = LossyScale().z;
    // A zero z scale cannot be divided out, so local depth becomes 0.
    float z = zScale != 0.0f ? (world.z - pos.z) / zScale : 0.0f;
    return {xy.x, xy.y, z};
}

}  // namespace engine
