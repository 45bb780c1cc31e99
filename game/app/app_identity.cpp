/*
 * Fills the identity from BuildConfig's constants; ApplyAppIdentity copies three fields one by
 * one, so a platform value already in the target survives.
 */
#include "game/app/app_identity.h"

#include "game/app/build_config.h"

namespace game {

engine::AppInfo AppIdentity() {
    engine::AppInfo app;
    app.identifier = BuildConfig::kPackageId;
    app.name = BuildConfig::kAppName;
    app.version = BuildConfig::kVersion;
    app.platform.clear();
    return app;
}

void ApplyAppIdentity(engine::AppInfo& app) {
    engine::AppInfo own = AppIdentity();
    app.identifier = own.identifier;
    app.name = own.name;
    app.version = own.version;
}

}  // namespace game
