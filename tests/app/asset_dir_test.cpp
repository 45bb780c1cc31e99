/*
 * Checks which asset folder FindAssetDir picks for a program, using a scratch tree with an
 * installed copy, a build folder and an unrelated place. The cases show the order: the option,
 * then the folder beside the program, then the build's own assets.
 */
#include "app/asset_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(AssetDir, FoundFromTheProgramsPlaceInstalledOrInItsBuild) {
    // The process id keeps test runs at the same time apart; a leftover tree with the same id is
    // removed first.
    fs::path root = fs::temp_directory_path() / ("playmap_asset_dir_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // "build/asan/assets" is CMake's own folder of that name: it holds no asset index.
    for (const char* d : {"prefix/bin", "prefix/share/playmap/assets/atlas", "build/bin",
                          "build/assets/atlas", "build/asan/bin", "build/asan/assets", "elsewhere/bin"})
        fs::create_directories(root / d);
    for (const char* index :
         {"prefix/share/playmap/assets/atlas/index.json", "build/assets/atlas/index.json"})
        std::ofstream(root / index) << "{}";
    // The first path is taken from the program's folder: prefix/bin with ../share/playmap/assets
    // gives prefix/share/playmap/assets.
    const AssetLayout layout{"../share/playmap/assets", (root / "build/asan/bin").string(),
                             (root / "build/assets").string()};
    struct Case {
        const char* name;
        std::string option, program, expected;
    } cases[] = {
        {"the option wins", "/my/assets", (root / "prefix/bin/playmap").string(), "/my/assets"},
        {"installed", "", (root / "prefix/bin/playmap").string(),
         (root / "prefix/share/playmap/assets").string()},
        {"build tree", "", (root / "build/bin/playmap").string(), (root / "build/assets").string()},
        {"own build folder", "", (root / "build/asan/bin/playmap").string(),
         (root / "build/assets").string()},
        // A copy outside its build never reads the build tree: it names the folder it expected.
        {"moved", "", (root / "elsewhere/bin/playmap").string(),
         (root / "elsewhere/share/playmap/assets").string()},
        {"program unknown", "", "", (root / "build/assets").string()},
    };
    // In the "moved" case elsewhere/share was never created, so the expected result is a path that
    // does not exist.
    for (const Case& c : cases) EXPECT_EQ(FindAssetDir(c.option, c.program, layout), c.expected) << c.name;
    EXPECT_FALSE(ProgramPath().empty());
    fs::remove_all(root);
}
