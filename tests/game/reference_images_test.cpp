#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/headless/driver.h"
#include "engine/render/image.h"
#include "game/game.h"
#include "tests/temp_dir.h"

// Headless shots of the map and three minigames on a wide and a squarish screen, each compared
// with its reference picture in tests/reference_images/. A shot matches when at most
// kMaxDifferingShare of its pixels differ from the reference by more than kChannelTolerance in a
// colour channel (rounding in the software renderer may differ between builds; a moved, missing
// or recoloured object does not pass). On a mismatch the shot and a picture of the differences are
// written to test-output/reference_images/ in the build folder.
//
// To take the references again after a deliberate change of the look:
//     scripts/update-reference-images.sh
namespace {

constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferingShare = 0.002;

struct Shot {
    const char* name;   // also the reference's file name
    const char* scene;  // started on its own (no overlay)
    int width, height;
    double seconds;  // game time before the shot: the scene has built up, the hint hand shows
};

const Shot kShots[] = {
    {"map_16x9", "Menu", 640, 360, 1.5},
    {"map_4x3", "Menu", 640, 480, 1.5},
    {"arctic_puzzle_16x9", "Minigame01", 640, 360, 4.0},
    {"arctic_puzzle_4x3", "Minigame01", 640, 480, 4.0},
    {"bus_shapes_16x9", "Minigame05", 640, 360, 4.0},
    {"bus_shapes_4x3", "Minigame05", 640, 480, 4.0},
    {"aeroplane_colours_16x9", "Minigame13", 640, 360, 4.0},
    {"aeroplane_colours_4x3", "Minigame13", 640, 480, 4.0},
};

// Named by its reference picture in test names.
void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.name;
}

std::filesystem::path ReferencePath(const Shot& s) {
    return std::filesystem::path(PLAYMAP_SOURCE_DIR) / "tests" / "reference_images" /
           (std::string(s.name) + ".png");
}

std::filesystem::path FailurePath(const Shot& s, const char* suffix) {
    std::filesystem::path dir = std::filesystem::path(PLAYMAP_BUILD_DIR) / "test-output" / "reference_images";
    std::filesystem::create_directories(dir);
    return dir / (std::string(s.name) + suffix + ".png");
}

// Counts the pixels whose largest channel difference exceeds the tolerance, and paints them red
// over a faded copy of the reference into `diff`.
int DifferingPixels(const engine::Image& a, const engine::Image& b, engine::Image& diff) {
    diff.Resize(a.width, a.height);
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            int delta = 0;
            for (int c = 0; c < 4; ++c) delta = std::max(delta, std::abs(int(p[c]) - int(q[c])));
            std::uint8_t* d = diff.At(x, y);
            const bool off = delta > kChannelTolerance;
            differing += off;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(off ? (c == 0 ? 255 : 0) : 128 + p[c] / 2);
            d[3] = 255;
        }
    return differing;
}

class ReferenceImageTest : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(ReferenceImageTest, TheShotMatchesItsReferencePicture) {
    const Shot& s = GetParam();
    game::ResetClassWideValues();  // the same picture alone or after other shots (the map's start view)
    testutil::TempDir data("reference_images");
    headless::Options o;
    o.dataDir = data.String();
    o.assetDir = PLAYMAP_ASSET_DIR;
    o.startScene = s.scene;
    o.width = s.width;
    o.height = s.height;
    headless::Driver driver(o, game::InstallGame);
    driver.Wait(s.seconds);
    const std::string shotFile = (data.Path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(driver.Screenshot(shotFile, error)) << error;

    if (std::getenv("PLAYMAP_UPDATE_REFERENCE_IMAGES")) {
        std::filesystem::copy_file(shotFile, ReferencePath(s),
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference taken again: " << ReferencePath(s);
    }
    engine::Image shot, reference;
    ASSERT_TRUE(engine::LoadImageFile(shotFile, shot, &error)) << error;
    ASSERT_TRUE(engine::LoadImageFile(ReferencePath(s).string(), reference, &error))
        << error << " (take the references with scripts/update-reference-images.sh)";
    ASSERT_EQ(shot.width, reference.width);
    ASSERT_EQ(shot.height, reference.height);
    engine::Image diff;
    const int differing = DifferingPixels(shot, reference, diff);
    const int allowed = static_cast<int>(kMaxDifferingShare * shot.width * shot.height);
    if (differing > allowed) {
        std::filesystem::copy_file(shotFile, FailurePath(s, ""),
                                   std::filesystem::copy_options::overwrite_existing);
        engine::SavePng(FailurePath(s, "_diff").string(), diff);
        ADD_FAILURE() << differing << " pixels differ (at most " << allowed << " may); the shot and the "
                      << "differences (red) are in " << FailurePath(s, "").parent_path()
                      << "; if the change of the look is meant, run scripts/update-reference-images.sh";
    }
}

INSTANTIATE_TEST_SUITE_P(MapAndMinigames, ReferenceImageTest, ::testing::ValuesIn(kShots));
