/*
 * Settles on one data folder, then fills the Platform with the services a desktop window needs.
 * SetUpDesktopPlatform picks the file calls first, asks DataFolder for a path, and only then opens
 * the settings file, whose path is built from it. Folder trouble is logged and not returned, so
 * startup carries on with whichever path was chosen.
 */
#include "backends/sdl/desktop_platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/posix/notify_send_display.h"
#include "backends/posix/posix_file_system.h"
#include "backends/posix/xdg_data_folder.h"
#include "backends/sdl/sdl_font_rasterizer.h"
#include "backends/sdl/sdl_link_opener.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/platform/stb_font_rasterizer.h"

namespace sdlapp {
namespace {

// The option's folder, else "<XDG data home>/<identifier>", holding what earlier builds kept in
// SDL's per-user folders when it is new.
std::string DataFolder(const WindowOptions& options) {
    if (!options.dataDir.empty()) {
        std::string error;
        // A folder that cannot be made is logged and its path still returned, so the caller gets
        // no sign of the failure.
        if (!engine::EnsureDirectory(options.dataDir, &error)) engine::Log::Error(error);
        return options.dataDir;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = posix::XdgDataHome(xdg, home);
    // Both parts are needed to build the path. The fallback is relative, so the data then depends
    // on the directory the program was started from.
    if (base.empty() || options.identifier.empty()) {
        engine::Log::Error(base.empty() ? "no per-user data folder (HOME is not set); using ./playmap-data"
                                        : "no app identifier for the data folder; using ./playmap-data");
        std::string error;
        if (!engine::EnsureDirectory("playmap-data", &error)) engine::Log::Error(error);
        return "playmap-data";
    }
    // Earlier folders are looked up under SDL's data home, which is computed separately from the
    // base used for the new folder.
    std::vector<std::string> earlier;
    std::string sdlBase = posix::SdlDataHome(xdg, home);
    for (const std::string& name : options.earlierDataFolders)
        earlier.push_back((std::filesystem::path(sdlBase) / name).string());
    return posix::PrepareDataFolder((std::filesystem::path(base) / options.identifier).string(), earlier);
}

}  // namespace

void SetUpDesktopPlatform(const WindowOptions& options) {
    posix::UsePosixFiles();
    engine::Platform& p = engine::Platform::Get();
    p.app.identifier = options.identifier;
    p.app.name = options.appName;
    p.app.platform = "desktop";
    p.dataPath = DataFolder(options);
    p.settings.Open(engine::JoinPath(p.dataPath, "settings.json"));
    // Has to be set before the font lookups below, which are given this path.
    p.assetPath = options.assetDir;
    p.links = std::make_shared<SdlLinkOpener>();
    p.fonts = std::make_shared<SdlFontRasterizer>(engine::FindFontFile(false, p.assetPath),
                                                  engine::FindFontFile(true, p.assetPath));
    p.notificationDisplay = std::make_shared<posix::NotifySendDisplay>(options.appName);
    engine::Log::Info("data folder: " + p.dataPath);
}

}  // namespace sdlapp
