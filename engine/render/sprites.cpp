/*
 * Builds the run's sprite library on first use and connects it to the runtime and the texture
 * store. Sprite lookups go through Loaded(), which loads the atlas folder once and then registers
 * the scene callback, load gate, wanted handler and per-frame poller. The two background-loading
 * functions reach the service directly, so calling them does not start a load.
 */
#include "engine/render/sprites.h"

#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/textures.h"

namespace engine {
namespace {

// Collects finished decodes once per frame, after the particles.
class PicturePoller : public FrameModule {
  public:
    explicit PicturePoller(SpriteLibrary& library) : library_(library) {}
    void Tick(float) override { library_.Poll(); }

  private:
    SpriteLibrary& library_;
};

struct LoadedSprites {
    SpriteLibrary library;
    bool loaded = false;
    bool background = false;
    Runtime* runtime = nullptr;
    std::unique_ptr<PicturePoller> poller;
    std::vector<std::string> names;  // scratch for the loaded scenes' names

    ~LoadedSprites() {
        // The runtime was given a raw pointer, so the poller must be unregistered before its
        // unique_ptr frees it. Both pointers are still null if nothing was ever loaded.
        if (runtime && poller) runtime->RemoveModule(poller.get());
    }

    void TellScenes() {
        names.clear();
        for (const auto& s : runtime->Scenes()) names.push_back(s->Name());
        const Scene* active = runtime->ActiveScene();
        library.SetLoadedScenes(names, active ? active->Name() : std::string());
    }
};

LoadedSprites& Loaded() {
    LoadedSprites& s = Runtime::Current().Service<LoadedSprites>();
    if (!s.loaded) {
        // Set before the work below, so a nested call made while loading gets this object back
        // instead of loading again.
        s.loaded = true;
        Runtime& rt = Runtime::Current();
        s.runtime = &rt;
        s.library.SetBackgroundLoading(s.background);
        s.library.LoadFolder(JoinPath(Platform::Get().assetPath, "atlas"), Textures());
        // The callback added next reports only later changes, so the scenes present now are told
        // directly.
        s.TellScenes();
        rt.ScenesChanging().Add([&s] { s.TellScenes(); });
        rt.AddLoadGate([&s] {
            // Polling here lets pages that finished since the last tick count in this very check.
            s.library.Poll();
            return s.library.PagesReady();
        });
        Textures().SetWantedHandler([&s](TextureId id) { s.library.Wanted(id); });
        s.poller = std::make_unique<PicturePoller>(s.library);
        rt.AddModule(s.poller.get(), 2);
    }
    return s;
}

}  // namespace

SpriteLibrary& Sprites() {
    return Loaded().library;
}

const Sprite* FindSprite(std::string_view name) {
    return Sprites().Find(name);
}
const Sprite* TryFindSprite(std::string_view name) {
    return Sprites().TryFind(name);
}

bool LoadingPicturesInBackground() {
    return Runtime::Current().Service<LoadedSprites>().background;
}

void LoadPicturesInBackground() {
    LoadedSprites& s = Runtime::Current().Service<LoadedSprites>();
    // Kept for a later first load, which passes it on before reading the folder; the next line
    // covers a library already in use.
    s.background = true;
    s.library.SetBackgroundLoading(true);
}

}  // namespace engine
