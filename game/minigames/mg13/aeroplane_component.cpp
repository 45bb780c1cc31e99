/*
 * Dresses the cat's aeroplane in its round colour, tests points against its drop box and runs its
 * departure. DriveAway passes control along a chain: a delay, the flight, then a second delay
 * before the object is destroyed. Both delays use driveOffTimeTrigger, which Update has to keep
 * advancing.
 */
#include "game/minigames/mg13/aeroplane_component.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/describe.h"
#include "engine/tween/tween.h"
#include "game/shared/characters/spine_cat_vehicle_controller.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg13 {

void AeroplaneComponent::OnEnable() {
    if (spineCatVehicleController)
        spineCatVehicleController->SetRandomizeInstantiationAnimationStartTime(true);
}

void AeroplaneComponent::SetColor(int colorId) {
    colorId = std::clamp(colorId, 0, kColorCount - 1);
    if (spineCatVehicleController)
        spineCatVehicleController->SetSkin("aeroplane" + std::to_string(colorId + 1));
    colorId_ = colorId;
}

bool AeroplaneComponent::Contains(engine::Vec3 point) const {
    if (!boxCollider2D || !boxCollider2D->Alive()) return false;
    // A point inside the bounds is its own closest point, so the distance is zero. Depth is left
    // out because a dragged friend is held at another z.
    engine::Vec3 closest = boxCollider2D->Bounds().ClosestPoint(point);
    float dx = closest.x - point.x;
    float dy = closest.y - point.y;
    return dx * dx + dy * dy < 1e-10f;
}

void AeroplaneComponent::DriveAway(float time) {
    drivingAway_ = true;
    if (spineCatVehicleController) spineCatVehicleController->SetExcited(nullptr);
    engine::Ref<AeroplaneComponent> self(this);
    driveOffTimeTrigger.Start(kTakeOffDelay, [self, time] {
        if (!self) return;
        AeroplaneComponent* plane = self.Get();
        if (plane->spineCatVehicleController)
            plane->spineCatVehicleController->SetDriving(true, kFlyingAnimation);
        shared::frame::DriveOffTo(&plane->Object(), kGoneX, time, [self] {
            if (!self) return;
            // The trigger is free again, its first delay having fired. With a flight of 3 s the
            // object goes 1 + 3 + 2.5 = 6.5 s after DriveAway.
            self->driveOffTimeTrigger.Start(kDestroyAfter, [self] {
                if (self) engine::Runtime::Current().Destroy(&self->Object());
            });
        });
    });
}

void AeroplaneComponent::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, colorId_, drivingAway_);
}

}  // namespace minigames::mg13
