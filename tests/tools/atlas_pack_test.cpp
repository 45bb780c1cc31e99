// The atlas packer's rules: how pictures are cut into stored pieces, and how scene lists group
// pictures into pages loaded and freed together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "tools/atlas_pack/picture_pieces.h"
#include "tools/atlas_pack/scene_pictures.h"

namespace {

// Builds small RGBA pictures in memory and scene lists in temporary JSON files, then checks what
// the atlas packer's calls return for them. The cutting tests start from a fully transparent
// picture, paint chosen pixels and read the red channel back from the pieces, so a red value shows
// which source pixel landed where. The scene tests follow the packer's order: the lists are read,
// pictures are matched to scenes, and that result feeds the grouping. Tests share no state.
atlas::Picture Transparent(int w, int h) {
    atlas::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return p;
}

// Coordinates must lie inside the picture: an x past the width would land in the next row. Green
// and blue keep their old value.
void Paint(atlas::Picture& p, int x, int y, std::uint8_t red, std::uint8_t alpha = 255) {
    std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    px[0] = red;
    px[3] = alpha;
}

// For a piece's pixels the coordinates include the border, so with a 2 px border the piece's own
// (0, 0) is read at (2, 2).
std::uint8_t RedAt(const atlas::Picture& p, int x, int y) {
    return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
}

TEST(CutPicture, TrimsTransparentMarginsButKeepsOnePixelOfThem) {
    atlas::Picture p = Transparent(20, 10);
    Paint(p, 5, 3, 200, 10);  // faint: still visible
    Paint(p, 9, 6, 100);
    // 4092 is the longest side of a piece and 2 its border; together they fill a 4096 page, as
    // 4092 + 2 * 2.
    const auto pieces = atlas::CutPicture(p, 4092, 2);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].x, 4);
    EXPECT_EQ(pieces[0].y, 2);
    EXPECT_EQ(pieces[0].width, 7);   // 4..10
    EXPECT_EQ(pieces[0].height, 6);  // 2..7
    // The piece's width leaves out the border, while its pixels carry it on both sides: 11 columns
    // here.
    EXPECT_EQ(pieces[0].pixels.width, 7 + 4);
    EXPECT_EQ(RedAt(pieces[0].pixels, 2 + 1, 2 + 1), 200);  // (5, 3) of the picture
}

TEST(CutPicture, KeepsAPictureThatReachesItsEdgesWholeAndAnEmptyOneAsOnePixel) {
    // Paint in two opposite corners makes the visible area span the whole picture, leaving no
    // margin to trim.
    atlas::Picture p = Transparent(6, 4);
    Paint(p, 0, 0, 1);
    Paint(p, 5, 3, 2);
    auto pieces = atlas::CutPicture(p, 4092, 2);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].width, 6);
    EXPECT_EQ(pieces[0].height, 4);
    // The border repeats the picture's own edge.
    EXPECT_EQ(RedAt(pieces[0].pixels, 0, 0), 1);

    // A wholly transparent picture still yields a piece, unlike an empty tile of a split picture.
    pieces = atlas::CutPicture(Transparent(6, 4), 4092, 2);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].width * pieces[0].height, 1);
}

TEST(CutPicture, SplitsABigPictureIntoTilesWhoseBordersComeFromTheirNeighbours) {
    atlas::Picture p = Transparent(10, 3);
    // Red names the column: column 2 holds 21 and column 9 holds 91.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 3; ++y) Paint(p, x, y, static_cast<std::uint8_t>(10 * x + 1));
    const auto tiles = atlas::CutPicture(p, 4, 2);  // three tiles of at most 4 columns
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].x, 0);
    EXPECT_EQ(tiles[1].x, 4);
    EXPECT_EQ(tiles[2].x, 8);
    EXPECT_EQ(tiles[0].width + tiles[1].width + tiles[2].width, 10);
    // Tile 1's border holds columns 2, 3 (left) and 8, 9 (right) of the picture.
    EXPECT_EQ(RedAt(tiles[1].pixels, 0, 2), 21);
    EXPECT_EQ(RedAt(tiles[1].pixels, 1, 2), 31);
    // Tile 1 is 8 pixels wide with its border: 0..1 left border, 2..5 its own columns 4..7, 6..7
    // right border.
    EXPECT_EQ(RedAt(tiles[1].pixels, 2 + 4, 2), 81);
    EXPECT_EQ(RedAt(tiles[1].pixels, 2 + 5, 2), 91);
}

TEST(CutPicture, LeavesOutTilesWithNothingVisible) {
    // Cut at 4 columns, the tiles cover 0..3, 4..7 and 8..11; paint in columns 1 and 10 leaves the
    // middle one empty.
    atlas::Picture p = Transparent(12, 2);
    Paint(p, 1, 1, 5);
    Paint(p, 10, 0, 6);
    const auto tiles = atlas::CutPicture(p, 4, 2);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_LT(tiles[0].x + tiles[0].width, 5);
    EXPECT_GE(tiles[1].x, 8);
}

// The unnamed stream closes at the end of its statement, so the JSON is on disk before it is read
// back.
atlas::SceneLists Read(const std::string& json) {
    testutil::TempDir dir("atlas_pack");
    const std::string path = (dir.Path() / "scenes.json").string();
    std::ofstream(path) << json;
    atlas::SceneLists lists;
    std::string error;
    EXPECT_TRUE(atlas::ReadSceneLists(path, lists, error)) << error;
    return lists;
}

// Returns a pointer into the given vector, so equal pointers mean the same group; it holds only
// while that vector is unchanged.
const atlas::Group* GroupOf(const std::vector<atlas::Group>& groups, const std::string& picture) {
    for (const auto& g : groups)
        for (const auto& p : g.pictures)
            if (p == picture) return &g;
    return nullptr;
}

TEST(SceneLists, SharedListsKeptGroupsAndSetsOnRequest) {
    // Covers both forms of a shared list (object and bare array) and both forms of a set on
    // request (array and wildcard).
    const atlas::SceneLists lists = Read(R"({
      "shared": { "kit": { "pictures": ["star", "hand"] }, "lock": ["tab"] },
      "scenes": {
        "_preload": { "keep": true, "pictures": ["cover", "@kit"], "onRequest": [["panel", "@lock"]] },
        "Game": { "pictures": ["@kit", "bg"], "onRequest": ["round-1-*", "round-2-*"] }
      } })");
    const std::vector<std::string> pictures = {"bg",        "cover",     "hand", "panel", "round-1-a",
                                               "round-1-b", "round-2-a", "star", "tab",   "unused"};
    std::vector<std::string> problems, unused;
    const auto users = atlas::ScenesByPicture(lists, pictures, problems);
    EXPECT_TRUE(problems.empty());
    const auto groups = atlas::GroupPictures(lists, pictures, users, unused);
    EXPECT_EQ(unused, std::vector<std::string>{"unused"});

    // What every game shares is kept, and comes with the game started on its own; the rest of the
    // kept scene's pictures do not.
    const atlas::Group* kit = GroupOf(groups, "star");
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->keep);
    EXPECT_EQ(kit, GroupOf(groups, "hand"));
    // The comparison includes order: "Game" precedes "_preload", though the JSON lists them the
    // other way round.
    EXPECT_EQ(kit->scenes, (std::vector<std::string>{"Game", "_preload"}));
    const atlas::Group* cover = GroupOf(groups, "cover");
    EXPECT_TRUE(cover->keep);
    EXPECT_EQ(cover->scenes, std::vector<std::string>{"_preload"});

    // A set on request is one group, loaded by its scene when asked for; each set on its own pages.
    const atlas::Group* panel = GroupOf(groups, "panel");
    EXPECT_EQ(panel, GroupOf(groups, "tab"));
    // Being asked for by a kept scene does not make the set itself kept.
    EXPECT_FALSE(panel->keep);
    EXPECT_TRUE(panel->scenes.empty());
    EXPECT_EQ(panel->onRequest, std::vector<std::string>{"_preload"});
    const atlas::Group* round1 = GroupOf(groups, "round-1-a");
    EXPECT_EQ(round1, GroupOf(groups, "round-1-b"));
    EXPECT_NE(round1, GroupOf(groups, "round-2-a"));
    EXPECT_EQ(round1->onRequest, std::vector<std::string>{"Game"});
}

TEST(SceneLists, AnUnknownSharedListOrMissingPictureIsReported) {
    testutil::TempDir dir("atlas_pack");
    const std::string path = (dir.Path() / "scenes.json").string();
    std::ofstream(path) << R"({ "scenes": { "Game": { "pictures": ["@nothing"] } } })";
    atlas::SceneLists lists;
    std::string error;
    // An unknown shared list already fails the read; a missing picture shows up only later, when
    // the lists meet the actual picture names.
    EXPECT_FALSE(atlas::ReadSceneLists(path, lists, error));
    EXPECT_NE(error.find("'nothing'"), std::string::npos) << error;

    std::vector<std::string> problems;
    atlas::ScenesByPicture(Read(R"({ "scenes": { "Game": { "onRequest": [["gone"]] } } })"), {"bg"},
                           problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scene 'Game' needs picture 'gone'"), std::string::npos);
}

}  // namespace
