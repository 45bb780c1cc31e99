/*
 * Writes small PNG pages and an index.json into a temporary folder, loads them through
 * SpriteLibrary::LoadFolder and checks the sprites, textures and error lines that result. Sprites
 * come out of the library by name, and their texture ids lead into a TextureStore, where the page
 * pixels are looked at. Decoding is put off until a sprite is asked for, so the order of loading,
 * finding and counting matters in these tests. The SpriteLibraryBuiltAtlas tests do the same with
 * the atlas made by the build, and skip themselves when there is none.
 */
#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/image.h"
#include "tests/error_lines.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;
using engine::SpriteLibrary;
using engine::TextureStore;

namespace {

using LogCapture = testutil::ErrorLines;

// GoogleTest builds a new fixture for each test, so the store and the library start empty each
// time. Tests that need several independent loads make their own SpriteLibrary.
class SpriteLibraryTest : public ::testing::Test {
  protected:
    // A 16 x 8 page whose left half is red and right half blue.
    void WritePage(const std::string& file) {
        // The two flat halves tell a test which part of the page it is reading: red is 255 for x 0
        // to 7, blue is 255 for x 8 to 15.
        engine::Image img;
        img.Resize(16, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                std::uint8_t* p = img.At(x, y);
                p[0] = x < 8 ? 255 : 0;
                p[2] = x < 8 ? 0 : 255;
                p[3] = 255;
            }
        // A failed ASSERT here leaves only this helper, since it returns from the enclosing
        // function. The test itself is marked failed but carries on.
        ASSERT_TRUE(engine::SavePng((dir / file).string(), img));
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library opens the file.
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }

    testutil::TempDir tempDir{"sprite_library"};  // fresh for each test, removed after it
    // Must stay declared after tempDir, because members are initialised in declaration order and
    // this one is taken from it.
    const fs::path& dir = tempDir.Path();
    TextureStore textures;
    SpriteLibrary library;
};

// One index with good and bad entries side by side. "blue" leaves out pivot and pixelsPerUnit to
// test the defaults, "too-wide" ends at 10 + 8 = 18 on a page 16 wide, and "bad-types" has text
// for x. The pages "broken" and "gone" state their size here, so their sprites can still be
// checked and kept though the files give none.
const char* kIndex = R"({
  "version": 1,
  "pages": [ { "name": "sprites-0", "file": "sprites-0.png", "width": 16, "height": 8 },
             { "name": "broken", "file": "broken.png", "width": 64, "height": 64 },
             { "name": "gone", "file": "gone.png", "width": 64, "height": 64 } ],
  "sprites": [
    { "name": "red", "page": "sprites-0", "x": 0, "y": 0, "w": 8, "h": 8,
      "pivot": { "x": 0.25, "y": 0 }, "pixelsPerUnit": 4 },
    { "name": "blue", "page": "sprites-0", "x": 8, "y": 2, "w": 8, "h": 6 },
    { "name": "too-wide", "page": "sprites-0", "x": 10, "y": 0, "w": 8, "h": 8 },
    { "name": "on-broken", "page": "broken", "x": 0, "y": 0, "w": 8, "h": 8 },
    { "name": "on-gone", "page": "gone", "x": 0, "y": 0, "w": 8, "h": 8 },
    { "name": "bad-types", "page": "sprites-0", "x": "left", "y": 0, "w": 8, "h": 8 }
  ]
})";

// A false result from LoadFolder does not mean that nothing was loaded: the good entries stay
// usable beside the reported ones.
TEST_F(SpriteLibraryTest, ReadsRegionsPivotsAndPixelsPerUnit) {
    WritePage("sprites-0.png");
    WriteText("index.json", kIndex);
    WriteText("broken.png", "not a png");
    // Starts before the load, so that the messages from reading the index and the pages are
    // counted too.
    LogCapture log;
    std::string error;
    EXPECT_FALSE(library.LoadFolder(dir.string(), textures, &error));  // the bad entries are reported

    ASSERT_EQ(library.Count(), 4u);  // red, blue and the two on unreadable pages
    const engine::Sprite* red = library.Find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->region, (engine::Rect{0, 0, 8, 8}));
    EXPECT_FLOAT_EQ(red->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(red->pivot.y, 0.0f);
    EXPECT_FLOAT_EQ(red->pixelsPerUnit, 4.0f);
    // 8 pixels at 4 pixels per unit make 2 units.
    EXPECT_FLOAT_EQ(red->SizeInUnits().x, 2.0f);
    // The pivot is the origin: a quarter of the 2 unit width lies to its left, so the left edge is
    // at -0.25 * 2 = -0.5.
    EXPECT_FLOAT_EQ(red->Left(), -0.5f);
    // Pivot y counts up from the bottom edge. With 0 the whole height of 8 / 4 = 2 units lies
    // above the origin.
    EXPECT_FLOAT_EQ(red->Top(), 2.0f);
    EXPECT_EQ(red->textureWidth, 16);
    EXPECT_EQ(red->textureHeight, 8);

    const engine::Sprite* blue = library.Find("blue");
    ASSERT_NE(blue, nullptr);
    // Sprites on one page share one texture.
    EXPECT_EQ(blue->texture, red->texture);
    EXPECT_FLOAT_EQ(blue->pivot.x, 0.5f);  // defaults
    EXPECT_FLOAT_EQ(blue->pixelsPerUnit, 100.0f);
    // Texture coordinates are fractions of the page, with v counted from the top: x 8 of 16 gives
    // 0.5, and y 2 of 8 gives 0.25.
    EXPECT_FLOAT_EQ(blue->UvMin().x, 0.5f);
    EXPECT_FLOAT_EQ(blue->UvMin().y, 0.25f);

    // The texture holds the page picture itself.
    const TextureStore::Entry* page = textures.Get(red->texture);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->image.width, 16);
    // x 2 falls in the red half and x 12 in the blue half, so a mirrored picture or swapped colour
    // channels would fail here.
    EXPECT_EQ(page->image.At(2, 2)[0], 255);
    EXPECT_EQ(page->image.At(12, 2)[2], 255);

    // Every problem names its file. Broken entries are left out; sprites on an unreadable page
    // stay and show the placeholder colour (the page is not read again).
    EXPECT_EQ(log.CountContaining("broken.png"), 1);
    EXPECT_EQ(log.CountContaining("gone.png"), 1);
    EXPECT_EQ(log.CountContaining("too-wide"), 1);
    EXPECT_NE(error.find("broken.png"), std::string::npos);
    // TryFind is used for names that may be absent, as it adds no "Sprite not found" line to the
    // log.
    for (const char* name : {"too-wide", "bad-types"}) EXPECT_EQ(library.TryFind(name), nullptr) << name;
    for (const char* name : {"on-broken", "on-gone"}) {
        const engine::Sprite* s = library.TryFind(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->region, (engine::Rect{0, 0, 8, 8})) << name;
        const engine::Image& shown = textures.Get(s->texture)->image;
        ASSERT_FALSE(shown.Empty()) << name;
        // The placeholder constant holds red in its highest byte, so a shift by 24 picks out the
        // value to compare with channel 0.
        EXPECT_EQ(shown.At(0, 0)[0], (SpriteLibrary::kPlaceholderRgba >> 24) & 0xff) << name;
        EXPECT_EQ(shown.At(0, 0)[3], 255) << name;
    }
    // Counted again after the lookups above, to show that using a sprite on the unreadable page
    // does not report the file a second time.
    EXPECT_EQ(log.CountContaining("broken.png"), 1);
}

// Loading must need no pixels: LoadFolder succeeds with no page decoded, and each page is decoded
// when a sprite on it is first found.
TEST_F(SpriteLibraryTest, DecodesAPageWhenItsFirstSpriteIsAskedFor) {
    WritePage("sprites-0.png");
    WritePage("other.png");
    // A picture whose header reads but whose pixels are cut off.
    std::ifstream in(dir / "other.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG has an 8 byte signature and a 25 byte header chunk, 33 bytes in all. Cutting at 40
    // keeps the picture size readable but loses the pixel data.
    WriteText("cut.png", bytes.substr(0, 40));
    // The pages give no width or height, so the bounds of the sprites have to be checked against
    // sizes read from the picture files.
    WriteText("index.json", R"({"pages":[{"name":"a","file":"sprites-0.png"},{"name":"b","file":"other.png"},
        {"name":"c","file":"cut.png"}],
        "sprites":[{"name":"red","page":"a","x":0,"y":0,"w":8,"h":8},{"name":"blue","page":"b","x":8,"y":0,"w":8,"h":8},
                   {"name":"cut","page":"c","x":0,"y":0,"w":8,"h":8}]})");
    LogCapture log;
    // The cut page passes at this stage, since its fault only shows when the pixels are decoded.
    ASSERT_TRUE(library.LoadFolder(dir.string(), textures));
    EXPECT_EQ(library.PageCount(), 3u);
    EXPECT_EQ(library.DecodedPageCount(), 0u);

    const engine::Sprite* red = library.Find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(library.DecodedPageCount(), 1u);
    EXPECT_EQ(textures.Get(red->texture)->image.width, 16);
    const engine::Sprite* again = library.Find("red");
    EXPECT_EQ(again, red);
    // The version is read after both lookups. Replacing the pixels again on the second one would
    // have moved it on.
    EXPECT_EQ(textures.Get(red->texture)->version, 2u);  // decoded once

    // The cut page is reported when first used; its sprite shows the placeholder, not garbage.
    const engine::Sprite* cut = library.Find("cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(log.CountContaining("cut.png"), 1);
    const engine::Image& shown = textures.Get(cut->texture)->image;
    ASSERT_FALSE(shown.Empty());
    // Green is the second highest byte of the placeholder constant, hence the shift by 16 for
    // channel 1.
    EXPECT_EQ(shown.At(0, 0)[1], (SpriteLibrary::kPlaceholderRgba >> 16) & 0xff);
    EXPECT_EQ(shown.At(0, 0)[3], 255);
    library.Find("cut");
    EXPECT_EQ(log.CountContaining("cut.png"), 1);

    library.PreloadAll();
    // The cut page is included in the 3, so a page whose decoding failed still counts as dealt
    // with. Page "b" had not been asked for until PreloadAll.
    EXPECT_EQ(library.DecodedPageCount(), 3u);
    EXPECT_EQ(textures.Get(library.Find("blue")->texture)->image.height, 8);
}

// A picture stored without its margins, or in tiles on two pages: the sprite knows the whole
// picture's size and where each piece lies, and asking for it fetches every page it is on.
TEST_F(SpriteLibraryTest, ReadsWhereStoredPiecesLieInTheWholePicture) {
    WritePage("a.png");
    WritePage("b.png");
    // Here x, y, w and h say where a piece is stored on its page, "at" where it lies in the whole
    // picture, and "size" how big that picture is. "tiled" has its left 8 columns on page a and
    // its right 8 on page b. The part of "bad-part" ends at 12 + 8 = 20, past the page width of
    // 16.
    WriteText("index.json", R"({"pages":[{"name":"a","file":"a.png"},{"name":"b","file":"b.png"}],
        "sprites":[
          {"name":"trimmed","page":"a","x":2,"y":2,"w":4,"h":3,"at":{"x":10,"y":5},"size":{"w":20,"h":12},
           "pixelsPerUnit":4},
          {"name":"tiled","page":"a","x":8,"y":0,"w":8,"h":8,"at":{"x":0,"y":0},"size":{"w":16,"h":8},
           "parts":[{"page":"b","x":0,"y":0,"w":8,"h":8,"at":{"x":8,"y":0}}]},
          {"name":"bad-part","page":"a","x":0,"y":0,"w":8,"h":8,
           "parts":[{"page":"b","x":12,"y":0,"w":8,"h":8,"at":{"x":8,"y":0}}]}]})");
    LogCapture log;
    EXPECT_FALSE(library.LoadFolder(dir.string(), textures));
    EXPECT_EQ(log.CountContaining("bad-part"), 1);
    // One bad part drops the whole sprite, even though its first piece is valid.
    EXPECT_EQ(library.TryFind("bad-part"), nullptr);

    const engine::Sprite* trimmed = library.Find("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->region, (engine::Rect{2, 2, 4, 3}));
    EXPECT_EQ(trimmed->at, (engine::Vec2{10, 5}));
    // Units come from the full size and not from the stored 4 x 3 piece: 20 / 4 = 5 across and 12
    // / 4 = 3 down.
    EXPECT_FLOAT_EQ(trimmed->SizeInUnits().x, 5.0f);  // the whole 20 x 12 picture
    EXPECT_FLOAT_EQ(trimmed->SizeInUnits().y, 3.0f);
    EXPECT_FALSE(trimmed->Whole());

    const engine::Sprite* tiled = library.Find("tiled");
    ASSERT_NE(tiled, nullptr);
    ASSERT_EQ(tiled->moreParts.size(), 1u);
    EXPECT_NE(tiled->moreParts[0].texture, tiled->texture);
    EXPECT_EQ(tiled->moreParts[0].at, (engine::Vec2{8, 0}));
    // Each part carries the size of its own page, which is needed to work out its texture
    // coordinates.
    EXPECT_EQ(tiled->moreParts[0].textureWidth, 16);
    // Page b is named only by the further part of "tiled", so a count of 2 shows that finding a
    // sprite fetches the pages of its parts as well.
    EXPECT_EQ(library.DecodedPageCount(), 2u);
    EXPECT_FALSE(textures.Get(tiled->moreParts[0].texture)->image.Empty());
}

// Find remembers missing names one by one: "purple" is asked for twice and logged once, while
// "green" still gets its own line. TryFind stays silent.
TEST_F(SpriteLibraryTest, MissingSpriteIsLoggedOnce) {
    WritePage("sprites-0.png");
    WriteText("index.json", R"({"pages":[{"name":"sprites-0","file":"sprites-0.png"}],
        "sprites":[{"name":"red","page":"sprites-0","x":0,"y":0,"w":8,"h":8}]})");
    ASSERT_TRUE(library.LoadFolder(dir.string(), textures));
    LogCapture log;
    EXPECT_EQ(library.Find("purple"), nullptr);
    EXPECT_EQ(library.Find("purple"), nullptr);
    EXPECT_EQ(library.Find("green"), nullptr);
    EXPECT_EQ(library.TryFind("orange"), nullptr);
    EXPECT_EQ(log.CountContaining("Sprite not found: purple"), 1);
    EXPECT_EQ(log.CountContaining("Sprite not found: green"), 1);
    EXPECT_EQ(log.CountContaining("orange"), 0);
    EXPECT_NE(library.Find("red"), nullptr);
}

TEST_F(SpriteLibraryTest, MissingOrBrokenIndexLoadsNothingAndNamesTheFile) {
    struct Case {
        const char* label;
        const char* text;  // nullptr: no index at all
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"not json", "{ pages: ["}, Case{"wrong shape", "[1, 2]"}}) {
        // Removing a file that does not exist is no error, so the first pass works too. Later
        // passes must not see the index of the case before.
        fs::remove(dir / "index.json");
        if (c.text) WriteText("index.json", c.text);
        LogCapture log;
        std::string error;
        // A new library and a new log for each case keep the counts apart. The texture store is
        // shared, so the check after the loop covers all three cases.
        SpriteLibrary lib;
        EXPECT_FALSE(lib.LoadFolder(dir.string(), textures, &error)) << c.label;
        EXPECT_EQ(lib.Count(), 0u) << c.label;
        EXPECT_NE(error.find("index.json"), std::string::npos) << c.label;
        EXPECT_EQ(log.CountContaining("index.json"), 1) << c.label;
    }
    EXPECT_EQ(textures.Count(), 0u);
}

// Found by the atlas fuzzer: a page side too large for an int (a number, but no size) is no size;
// the unreadable page is then reported and skipped, with no conversion overflowing.
TEST_F(SpriteLibraryTest, APageSideBeyondAnyIntIsNoSize) {
    // 5.28855e21 is far above the largest 32-bit int, 2147483647. With no none.png to read a size
    // from either, the page has no size at all and its sprite is dropped, unlike sprites on an
    // unreadable page with a usable size in the index.
    WriteText("index.json",
              R"({"pages": [{"name": "p", "file": "none.png", "width": 5.28855e21, "height": 1924}],
        "sprites": [{"name": "s", "page": "p", "x": 0, "y": 0, "w": 10, "h": 10}]})");
    LogCapture log;
    std::string error;
    SpriteLibrary lib;
    EXPECT_FALSE(lib.LoadFolder(dir.string(), textures, &error));
    EXPECT_EQ(lib.Count(), 0u);
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

// Both folders use the same page name and file name but must get separate textures, because page
// names belong to their own folder.
TEST_F(SpriteLibraryTest, SecondFolderAddsAndKeepsFirstOfAName) {
    WritePage("sprites-0.png");
    WriteText("index.json", R"({"pages":[{"name":"sprites-0","file":"sprites-0.png"}],
        "sprites":[{"name":"red","page":"sprites-0","x":0,"y":0,"w":8,"h":8,"pixelsPerUnit":8}]})");
    ASSERT_TRUE(library.LoadFolder(dir.string(), textures));
    fs::path other = dir / "other";
    fs::create_directories(other);
    fs::copy_file(dir / "sprites-0.png", other / "sprites-0.png");
    std::ofstream(other / "index.json") << R"({"pages":[{"name":"sprites-0","file":"sprites-0.png"}],
        "sprites":[{"name":"red","page":"sprites-0","x":8,"y":0,"w":8,"h":8},
                   {"name":"blue","page":"sprites-0","x":8,"y":0,"w":8,"h":8}]})";
    // A name that is already loaded is not an error, so the second load still succeeds.
    ASSERT_TRUE(library.LoadFolder(other.string(), textures));
    EXPECT_EQ(library.Count(), 2u);
    // The second "red" gives no pixelsPerUnit and would have the default of 100, so 8 proves that
    // the first one was kept.
    EXPECT_FLOAT_EQ(library.Find("red")->pixelsPerUnit, 8.0f);
    EXPECT_NE(library.Find("blue")->texture, library.Find("red")->texture);
}

// The atlas the build makes holds the pictures the game relies on, at their intended sizes.
TEST(SpriteLibraryBuiltAtlas, HoldsTheGamesPictures) {
    const std::string atlas = std::string(PLAYMAP_ASSET_DIR) + "/atlas";
    // GTEST_SKIP returns from the test, so nothing below runs without an atlas.
    if (!fs::exists(atlas + "/index.json")) GTEST_SKIP() << "no built atlas in " << atlas;
    TextureStore textures;
    SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(atlas, textures, &error)) << error;
    for (const char* name : {"cat-face",
                             "balloon",
                             "penguin",
                             "snail-grey",
                             "t-shirt-grey",
                             "number-3",
                             "number-3-silhouette",
                             "puzzle-penguin-tl",
                             "puzzle-zebra-board",
                             "puzzle-outline-br",
                             "quarters-rocket-tr",
                             "quarters-board",
                             "bg-menu",
                             "bg-arctic",
                             "bg-savannah",
                             "bg-garden",
                             "ui-button-home",
                             "cover-cloud",
                             "dim-square",
                             "fx-smoke",
                             "menu-badge",
                             "logo-playmap"}) {
        const engine::Sprite* s = library.TryFind(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NE(textures.Get(s->texture), nullptr) << name;
    }
    EXPECT_NEAR(library.Find("cat-face")->SizeInUnits().x, 2.0f, 0.01f);
    EXPECT_NEAR(library.Find("dim-square")->SizeInUnits().x, 1.0f, 0.01f);
    // The menu picture spans both views: x -36..14 and y -7..9.
    EXPECT_NEAR(library.Find("bg-menu")->SizeInUnits().x, 50.0f, 0.1f);
    EXPECT_NEAR(library.Find("bg-menu")->SizeInUnits().y, 16.0f, 0.1f);
    // Each sprite's border repeats its edge pixels (the dim square is opaque white to the edge).
    const engine::Sprite* square = library.Find("dim-square");
    // Find has decoded the page by now, so its pixels can be read directly.
    const engine::Image& page = textures.Get(square->texture)->image;
    const int sx = static_cast<int>(square->region.x), sy = static_cast<int>(square->region.y);
    // Steps through the two border pixels on the left, top and right. The last column of the
    // sprite is x + width - 1, so adding d lands just outside it.
    for (int d = 1; d <= 2; ++d) {
        EXPECT_EQ(page.At(sx - d, sy)[3], 255);
        EXPECT_EQ(page.At(sx, sy - d)[0], 255);
        EXPECT_EQ(page.At(sx + static_cast<int>(square->region.width) - 1 + d, sy + 3)[3], 255);
    }
    // Pieces share one scale with their picture, so they fit together.
    EXPECT_FLOAT_EQ(library.Find("puzzle-penguin-tl")->pixelsPerUnit,
                    library.Find("puzzle-penguin")->pixelsPerUnit);
}

// The packer's own promises: sprites stay inside their page and never share pixels (their 2 px
// borders included), greys are grey and silhouettes one colour.
TEST(SpriteLibraryBuiltAtlas, PacksWithoutOverlapAndMakesTrueVariants) {
    const std::string atlas = std::string(PLAYMAP_ASSET_DIR) + "/atlas";
    if (!fs::exists(atlas + "/index.json")) GTEST_SKIP() << "no built atlas in " << atlas;
    // The index is read as plain JSON, without SpriteLibrary, so these checks see exactly what the
    // packer wrote.
    nlohmann::json index = nlohmann::json::parse(std::ifstream(atlas + "/index.json"));
    std::map<std::string, std::pair<int, int>> pageSize;
    for (const auto& p : index["pages"]) pageSize[p["name"]] = {p["width"], p["height"]};
    // A stored piece with its border, in page pixels. x0 and y0 are inside the box, x1 and y1 are
    // one past its end.
    struct Box {
        std::string page;
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const auto& sprite : index["sprites"]) {
        // The stored pieces: the sprite's own fields and its further parts (tiles).
        std::vector<nlohmann::json> pieces{sprite};
        // A sprite without "parts" gives an empty array here and is left with its one piece.
        for (const auto& part : sprite.value("parts", nlohmann::json::array())) pieces.push_back(part);
        for (const auto& s : pieces) {
            // Grows the piece by 2 on each side: x 2 with w 8 becomes 0 to 12. A piece closer than
            // 2 pixels to the page edge therefore fails the bounds checks below.
            Box b{s["page"], s["x"].get<int>() - 2, s["y"].get<int>() - 2,
                  s["x"].get<int>() + s["w"].get<int>() + 2, s["y"].get<int>() + s["h"].get<int>() + 2};
            // Comes before the lookups with [], which would add an unknown page with size 0 x 0 to
            // the map.
            ASSERT_TRUE(pageSize.count(b.page)) << sprite["name"];
            EXPECT_GE(b.x0, 0) << sprite["name"];
            EXPECT_GE(b.y0, 0) << sprite["name"];
            EXPECT_LE(b.x1, pageSize[b.page].first) << sprite["name"];
            EXPECT_LE(b.y1, pageSize[b.page].second) << sprite["name"];
            EXPECT_LE(pageSize[b.page].first, 4096);
            EXPECT_LE(pageSize[b.page].second, 4096);
            // Each piece lies inside the whole picture.
            EXPECT_LE(s["at"]["x"].get<int>() + s["w"].get<int>(), sprite["size"]["w"].get<int>())
                << sprite["name"];
            EXPECT_LE(s["at"]["y"].get<int>() + s["h"].get<int>(), sprite["size"]["h"].get<int>())
                << sprite["name"];
            boxes.push_back(b);
        }
    }
    int overlaps = 0;
    // Compares each pair once, tiles of the same sprite included. Boxes that only touch do not
    // overlap: for 0 to 12 and 12 to 24, the test 12 < 12 is false.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            overlaps += a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
        }
    EXPECT_EQ(overlaps, 0);

    TextureStore textures;
    SpriteLibrary library;
    ASSERT_TRUE(library.LoadFolder(atlas, textures));
    // Calls fn for each pixel with alpha above 0 in the first stored piece of a sprite; further
    // parts are not visited. A failed ASSERT inside leaves only the lambda.
    auto forEachOpaque = [&](const char* name, auto&& fn) {
        const engine::Sprite* s = library.Find(name);
        ASSERT_NE(s, nullptr) << name;
        const engine::Image& page = textures.Get(s->texture)->image;
        int opaque = 0;
        for (int y = 0; y < static_cast<int>(s->region.height); ++y)
            for (int x = 0; x < static_cast<int>(s->region.width); ++x) {
                const std::uint8_t* p =
                    page.At(static_cast<int>(s->region.x) + x, static_cast<int>(s->region.y) + y);
                if (p[3] > 0) {
                    ++opaque;
                    fn(p);
                }
            }
        // Without this, a blank picture would pass the colour checks, as fn would never run.
        EXPECT_GT(opaque, 100) << name;
    };
    // Bad pixels are counted and checked once at the end, which gives one failure instead of one
    // for every pixel.
    int notGrey = 0, notDark = 0;
    for (const char* name : {"snail-grey", "t-shirt-grey", "top-hat-grey"})
        forEachOpaque(name, [&](const std::uint8_t* p) { notGrey += p[0] != p[1] || p[1] != p[2]; });
    // Nearly transparent edge pixels must have the exact colour too, so the stored colours cannot
    // be scaled by their alpha.
    for (const char* name : {"number-3-silhouette", "pizza-silhouette"})
        forEachOpaque(
            name, [&](const std::uint8_t* p) { notDark += p[0] != 0x3d || p[1] != 0x35 || p[2] != 0x5c; });
    EXPECT_EQ(notGrey, 0);
    EXPECT_EQ(notDark, 0);
}

// Every picture a skeleton file names as an attachment is in the atlas.
TEST(SpriteLibraryBuiltAtlas, HoldsEverySkeletonPicture) {
    const std::string atlas = std::string(PLAYMAP_ASSET_DIR) + "/atlas";
    if (!fs::exists(atlas + "/index.json")) GTEST_SKIP() << "no built atlas in " << atlas;
    TextureStore textures;
    SpriteLibrary library;
    ASSERT_TRUE(library.LoadFolder(atlas, textures));
    std::vector<std::string> missing;
    // A lambda cannot call itself by name, so it is held in a std::function that it captures by
    // reference.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            // Any object at any depth may name a picture under "sprite". Values that are not
            // strings are passed over.
            auto it = j.find("sprite");
            if (it != j.end() && it->is_string() && !library.TryFind(it->get<std::string>()))
                missing.push_back(file + ": " + it->get<std::string>());
            // Goes on into the values even after a match, since objects can be nested.
            for (const auto& v : j) walk(v, file);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, file);
        }
    };
    int files = 0;
    for (const auto& f : fs::directory_iterator(fs::path(PLAYMAP_SOURCE_DIR) / "assets" / "skeletons")) {
        if (f.path().extension() != ".json") continue;
        ++files;
        // With exceptions turned off, text that is not valid JSON parses to a discarded value,
        // which is neither object nor array, so walk does nothing with it.
        walk(nlohmann::json::parse(std::ifstream(f.path()), nullptr, false), f.path().filename().string());
    }
    if (files == 0) GTEST_SKIP() << "no skeleton files";
    // The names are collected first, so that one failure lists every missing picture with its
    // file.
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
