#include "backends/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/file_io.h"

namespace fs = std::filesystem;

// The atomic write through the system's calls: the whole text replaces the file, no temporary is
// left behind, and each failing step is named with the file and the system's reason.
TEST(PosixFileSystem, AtomicWritesReplaceTheFileAndNameWhatFailed) {
    fs::path dir = fs::temp_directory_path() / ("playmap_posix_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    posix::UsePosixFiles();
    std::string path = (dir / "f.txt").string();
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "old"));
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, std::string(100000, 'x')));
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(path, text));
    EXPECT_EQ(text, std::string(100000, 'x'));
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    std::string err;
    EXPECT_FALSE(engine::WriteTextFileAtomic((dir / "missing" / "f.txt").string(), "x", &err));
    EXPECT_EQ(err, "cannot create a temporary file for " + (dir / "missing" / "f.txt").string() +
                       ": No such file or directory");
    fs::create_directories(dir / "taken");  // a folder in the file's place
    EXPECT_FALSE(engine::WriteTextFileAtomic((dir / "taken").string(), "x", &err));
    EXPECT_EQ(err.rfind("cannot replace " + (dir / "taken").string() + ": ", 0), 0u) << err;
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));

    engine::FileWriteError written;
    EXPECT_FALSE(posix::PosixFileSystem().WriteAndFlush("/dev/full", "x", written));
    EXPECT_TRUE(written.step == engine::FileWriteError::Step::Write ||
                written.step == engine::FileWriteError::Step::Flush)
        << written.reason;
    engine::SetFileSystem(nullptr);
    fs::remove_all(dir);
}
