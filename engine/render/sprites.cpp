#include "engine/render/sprites.h"

#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/textures.h"

namespace engine {
namespace {
struct LoadedSprites {
    SpriteLibrary library;
    bool loaded = false;
};
}  // namespace

std::string AssetIndexPath(const std::string& assetDir) {
    return JoinPath(JoinPath(assetDir, "atlas"), SpriteLibrary::kIndexFileName);
}

bool IsAssetFolder(const std::string& assetDir) {
    return FileExists(AssetIndexPath(assetDir));
}

SpriteLibrary& Sprites() {
    LoadedSprites& s = Runtime::Current().Service<LoadedSprites>();
    if (!s.loaded) {
        s.loaded = true;
        s.library.LoadFolder(JoinPath(Platform::Get().assetPath, "atlas"), Textures());
    }
    return s.library;
}

const Sprite* FindSprite(std::string_view name) {
    return Sprites().Find(name);
}
const Sprite* TryFindSprite(std::string_view name) {
    return Sprites().TryFind(name);
}

}  // namespace engine
