#include "backends/sdl/desktop_platform.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_font_rasterizer.h"
#include "backends/sdl/sdl_link_opener.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/platform/stb_font_rasterizer.h"

namespace sdlapp {
namespace {

std::string DataFolder(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    std::string folder;
    if (char* pref = SDL_GetPrefPath("example.org", "Playmap")) {
        folder = pref;
        SDL_free(pref);
    } else {
        engine::Log::Error(std::string("no per-user data folder (") + SDL_GetError() +
                           "); using ./playmap-data");
        folder = "playmap-data";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

void SetUpDesktopPlatform(const WindowOptions& options) {
    engine::Platform& p = engine::Platform::Get();
    p.dataPath = DataFolder(options.dataDir);
    std::string error;
    if (!engine::EnsureDirectory(p.dataPath, &error)) engine::Log::Error(error);
    p.settings.Open(engine::JoinPath(p.dataPath, "settings.json"));
    p.assetPath = options.assetDir;
    p.links = std::make_shared<SdlLinkOpener>();
    p.fonts = std::make_shared<SdlFontRasterizer>(engine::FindFontFile(false, p.assetPath),
                                                  engine::FindFontFile(true, p.assetPath));
    p.app.platform = "desktop";
    p.app.identifier = options.identifier.empty() ? "org.example.playmap" : options.identifier;
    engine::Log::Info("data folder: " + p.dataPath);
}

}  // namespace sdlapp
