// Which atlas pages the sprite library holds as scenes come and go.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite_library.h"
#include "tests/error_lines.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;
using engine::SpriteLibrary;
using engine::TextureStore;

namespace {

// Pages: "one" for scene A, "both" for A and B, "two" for B, "kept" for the kept scene K, "asked"
// loaded by B on request, "spare" listed by no scene. One 4 x 4 sprite on each.
const char* kIndex = R"({
  "version": 2,
  "scenes": { "A": { "keep": false }, "B": { "keep": false }, "K": { "keep": true } },
  "pages": [
    { "name": "one", "file": "one.png", "width": 4, "height": 4, "scenes": ["A"], "keep": false },
    { "name": "both", "file": "both.png", "width": 4, "height": 4, "scenes": ["A", "B"], "keep": false },
    { "name": "two", "file": "two.png", "width": 4, "height": 4, "scenes": ["B"], "keep": false },
    { "name": "kept", "file": "kept.png", "width": 4, "height": 4, "scenes": ["K"], "keep": true },
    { "name": "asked", "file": "asked.png", "width": 4, "height": 4, "scenes": [], "onRequest": ["B"] },
    { "name": "spare", "file": "spare.png", "width": 4, "height": 4, "scenes": [] } ],
  "sprites": [
    { "name": "s-one", "page": "one", "x": 0, "y": 0, "w": 4, "h": 4 },
    { "name": "s-both", "page": "both", "x": 0, "y": 0, "w": 4, "h": 4 },
    { "name": "s-two", "page": "two", "x": 0, "y": 0, "w": 4, "h": 4 },
    { "name": "s-kept", "page": "kept", "x": 0, "y": 0, "w": 4, "h": 4 },
    { "name": "s-asked", "page": "asked", "x": 0, "y": 0, "w": 4, "h": 4 },
    { "name": "s-spare", "page": "spare", "x": 0, "y": 0, "w": 4, "h": 4 } ]
})";

class PictureResidencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Image img;
        img.Resize(4, 4);
        for (auto& b : img.pixels) b = 200;
        for (const char* page : {"one", "both", "two", "kept", "asked", "spare"})
            ASSERT_TRUE(engine::SavePng((dir / (std::string(page) + ".png")).string(), img));
        std::ofstream(dir / "index.json") << kIndex;
        ASSERT_TRUE(library.LoadFolder(dir.string(), textures));
        // The pages' textures, looked up once (asking for a sprite may load its page).
        for (const char* name : {"s-one", "s-both", "s-two", "s-kept", "s-asked", "s-spare"})
            ids[name] = library.TryFind(name)->texture;
        library.SetLoadedScenes({}, "");
        std::vector<engine::TextureId> released;
        textures.TakeReleased(released);
    }

    // Whether the page of this sprite has pixels in the store.
    bool Held(const char* sprite) const {
        const engine::Sprite* s = library.TryFind(sprite);
        const TextureStore::Entry* e = s ? textures.Get(s->texture) : nullptr;
        return e && e->ready && !e->image.Empty();
    }
    engine::TextureId Texture(const char* sprite) const { return ids.at(sprite); }
    // Looks at the store without asking the library (asking may load).
    bool Has(engine::TextureId id) const {
        return textures.Get(id)->ready && !textures.Get(id)->image.Empty();
    }

    testutil::TempDir tempDir{"picture_residency"};  // fresh for each test, removed after it
    const fs::path& dir = tempDir.Path();
    TextureStore textures;
    SpriteLibrary library;
    testutil::ErrorLines errorLines;  // from the fixture's start
    std::vector<std::string>& errors = errorLines.lines;
    std::map<std::string, engine::TextureId> ids;
};

TEST_F(PictureResidencyTest, HoldsWhatTheLoadedScenesNeedAndFreesTheRest) {
    const engine::TextureId one = Texture("s-one"), both = Texture("s-both"), two = Texture("s-two");
    library.SetLoadedScenes({"A"}, "A");
    EXPECT_TRUE(Has(one));
    EXPECT_TRUE(Has(both));
    EXPECT_FALSE(Has(two));
    EXPECT_TRUE(library.PagesReady());
    std::vector<engine::TextureId> released;

    // A and B loaded: the page both use is loaded once and stays.
    library.SetLoadedScenes({"A", "B"}, "B");
    const std::uint32_t bothVersion = textures.Get(both)->version;
    library.SetLoadedScenes({"B"}, "B");
    EXPECT_FALSE(Has(one));  // released pictures are gone from the store...
    EXPECT_FALSE(textures.Get(one)->ready);
    EXPECT_TRUE(Has(both));
    EXPECT_EQ(textures.Get(both)->version, bothVersion);  // ...and the shared one was not reloaded
    EXPECT_TRUE(Has(two));
    textures.TakeReleased(released);
    EXPECT_EQ(released, (std::vector<engine::TextureId>{one}));  // ...and from the backend

    library.SetLoadedScenes({}, "");
    EXPECT_FALSE(Has(both));
    EXPECT_FALSE(Has(two));
    EXPECT_EQ(library.ResidentBytes(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PictureResidencyTest, KeptScenesPicturesStayAfterTheSceneHasGone) {
    library.SetLoadedScenes({"K"}, "K");
    library.SetLoadedScenes({"A"}, "A");
    library.SetLoadedScenes({"B"}, "B");
    EXPECT_TRUE(Has(Texture("s-kept")));
    EXPECT_FALSE(Has(Texture("s-one")));
}

TEST_F(PictureResidencyTest, OnRequestPagesLoadWhenDrawnAndStrayOnesWithAnError) {
    library.SetLoadedScenes({"B"}, "B");
    const engine::TextureId asked = Texture("s-asked");
    EXPECT_NE(library.TryFind("s-asked"), nullptr);  // asking for it does not load it...
    EXPECT_FALSE(Has(asked));
    library.Wanted(asked);  // ...drawing it does
    EXPECT_TRUE(Has(asked));
    EXPECT_TRUE(errors.empty());

    // A sprite that no loaded scene lists still shows, and the error names it.
    EXPECT_TRUE(Held("s-one"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("s-one"), std::string::npos);
    EXPECT_NE(errors[0].find("scenes.json"), std::string::npos);
    // Both go with the scene.
    library.SetLoadedScenes({"A"}, "A");
    EXPECT_FALSE(Has(asked));
    EXPECT_TRUE(Has(Texture("s-one")));
    library.SetLoadedScenes({}, "");
    EXPECT_FALSE(Has(Texture("s-spare")));
}

TEST_F(PictureResidencyTest, InTheBackgroundPagesArriveByPollAndCountOnlyOnceUploaded) {
    SpriteLibrary lib;
    TextureStore store;
    store.SetBackendUploads(true);
    lib.SetBackgroundLoading(true);
    ASSERT_TRUE(lib.LoadFolder(dir.string(), store));
    const engine::TextureId one = lib.TryFind("s-one")->texture;
    lib.SetLoadedScenes({"A"}, "A");
    EXPECT_FALSE(lib.PagesReady());
    for (int i = 0; i < 2000 && !(store.Get(one)->ready); ++i) {
        lib.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(store.Get(one)->ready);
    lib.Poll();
    const engine::TextureId both = lib.TryFind("s-both")->texture;
    for (int i = 0; i < 2000 && !(store.Get(both)->ready); ++i) {
        lib.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(lib.PagesReady());  // decoded, but the backend does not have them yet
    store.MarkUploaded(one, store.Get(one)->version);
    store.MarkUploaded(both, store.Get(both)->version);
    EXPECT_TRUE(lib.PagesReady());
    EXPECT_TRUE(store.Get(one)->image.Empty());  // the backend's copy is the only one
    // A device reset loses the uploads: the pages are decoded again.
    store.LoseUploads();
    EXPECT_FALSE(lib.PagesReady());
    for (int i = 0; i < 2000 && !(store.Get(one)->ready && store.Get(both)->ready); ++i) {
        lib.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(store.Get(one)->image.Empty());
}

// A page file that is missing or broken when a scene needs it: one error naming the file, and
// its sprites show the placeholder colour instead of nothing.
TEST_F(PictureResidencyTest, MissingOrBrokenPageShowsThePlaceholder) {
    fs::remove(dir / "one.png");
    std::ofstream(dir / "two.png", std::ios::trunc) << "not a picture";
    library.SetLoadedScenes({"A", "B"}, "B");
    for (const char* sprite : {"s-one", "s-two"}) {
        const engine::Image& shown = textures.Get(Texture(sprite))->image;
        ASSERT_FALSE(shown.Empty()) << sprite;
        EXPECT_EQ(shown.At(0, 0)[0], (SpriteLibrary::kPlaceholderRgba >> 24) & 0xff) << sprite;
        EXPECT_EQ(shown.At(0, 0)[3], 255) << sprite;
    }
    EXPECT_TRUE(library.PagesReady());  // a failed page does not hold up the load
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("one.png"), std::string::npos);
    EXPECT_NE(errors[1].find("two.png"), std::string::npos);
    EXPECT_NE(errors[1].find("placeholder"), std::string::npos);
    // Not read again on the next change.
    library.SetLoadedScenes({"A"}, "A");
    library.SetLoadedScenes({"A", "B"}, "B");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Held("s-both"));
}

}  // namespace
