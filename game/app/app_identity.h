#pragma once

#include "engine/platform/platform.h"

namespace game {

// The game as the platform knows it: the package identifier and version of the build, and the
// name people see. The platform field is left for the backend to fill.
engine::AppInfo AppIdentity();

// Gives `app` the game's identifier, name and version, keeping its platform.
void ApplyAppIdentity(engine::AppInfo& app);

}  // namespace game
