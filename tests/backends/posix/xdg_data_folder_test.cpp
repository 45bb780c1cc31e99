/*
 * Tests where the game's data folder lies and how data from an earlier folder is brought into it.
 * The first test gives the path functions plain strings; the others run PrepareDataFolder on real
 * folders under a scratch root, with old as the earlier folder and fresh as the new one. The
 * returned path is the folder to use, so each test checks it as well as the files.
 */
#include "backends/posix/xdg_data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    // A missing file reads as an empty string, so it shows up as a failed comparison.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step reads it.
    std::ofstream(p, std::ios::binary) << text;
}

class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest() {
        // Process id and test name together give each test its own root, even when several run at
        // once.
        root = fs::temp_directory_path() / ("playmap_data_folder_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        old = root / "example.org" / "Playmap";
        fresh = root / "org.example.playmap";
        // The echo setting is shared by the whole process, so the destructor turns it on again for
        // later tests.
        engine::Log::SetEcho(false);
    }
    ~DataFolderTest() override {
        engine::Log::SetEcho(true);
        fs::remove_all(root);
    }
    fs::path root, old, fresh;
};

}  // namespace

TEST(XdgDataHome, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(posix::XdgDataHome("/data", "/home/a"), "/data");
    EXPECT_EQ(posix::XdgDataHome(nullptr, "/home/a"), "/home/a/.local/share");
    EXPECT_EQ(posix::XdgDataHome("relative/dir", "/home/a"), "/home/a/.local/share");  // must be absolute
    // An empty variable counts as unset.
    EXPECT_EQ(posix::XdgDataHome("", "/home/a"), "/home/a/.local/share");
    // With neither variable there is no place to name, and the result is empty.
    EXPECT_EQ(posix::XdgDataHome(nullptr, nullptr), "");
    // SDL took XDG_DATA_HOME as it was, so the earlier folder is looked for the same way.
    EXPECT_EQ(posix::SdlDataHome("relative/dir", "/home/a"), "relative/dir");
    EXPECT_EQ(posix::SdlDataHome(nullptr, "/home/a"), "/home/a/.local/share");
}

TEST_F(DataFolderTest, CopiesTheEarlierBuildsDataOnceAndLeavesItInPlace) {
    // Opaque text here: the test only needs it to arrive unchanged.
    const std::string session = "eyJmaXJzdFRpbWVPcGVuRGF0ZSI6Ii04NTg0NDgxMzg2ODg1NDc3NTgwIn0=";
    Write(old / "settings.json", "{\"sound\": 0}\n");
    Write(old / "sess.ion", session);
    Write(old / "more" / "nested.json", "[]");

    EXPECT_EQ(posix::PrepareDataFolder(fresh.string(), {old.string()}), fresh.string());
    EXPECT_EQ(Read(fresh / "settings.json"), "{\"sound\": 0}\n");
    EXPECT_EQ(Read(fresh / "sess.ion"), session);
    EXPECT_EQ(Read(fresh / "more" / "nested.json"), "[]");
    EXPECT_EQ(Read(old / "sess.ion"), session);  // the old folder is left as it was
    EXPECT_FALSE(fs::exists(fresh.string() + ".copying"));

    // Once the new folder is in use, the old one is never read again.
    Write(fresh / "settings.json", "{\"sound\": 1}\n");
    // The two files now differ, so a second copy would show as sound 0 in the new folder.
    Write(old / "settings.json", "{\"sound\": 0, \"older\": 1}\n");
    EXPECT_EQ(posix::PrepareDataFolder(fresh.string(), {old.string()}), fresh.string());
    EXPECT_EQ(Read(fresh / "settings.json"), "{\"sound\": 1}\n");
}

TEST_F(DataFolderTest, FillsAnEmptyNewFolderAndIgnoresAHalfCopyLeftByACrash) {
    Write(old / "sess.ion", "S");
    fs::create_directories(fresh);                           // made empty by something else
    Write(fresh.string() + ".copying/sess.ion", "partial");  // a crash during an earlier copy
    // The candidates are tried in order: the empty name and the missing folder are passed over,
    // and the third supplies the data. Reading "S" rather than "partial" proves the half copy was
    // not used.
    EXPECT_EQ(posix::PrepareDataFolder(fresh.string(), {"", (root / "missing").string(), old.string()}),
              fresh.string());
    EXPECT_EQ(Read(fresh / "sess.ion"), "S");
    EXPECT_FALSE(fs::exists(fresh.string() + ".copying"));
}

TEST_F(DataFolderTest, WithoutEarlierDataMakesAnEmptyFolder) {
    EXPECT_EQ(posix::PrepareDataFolder(fresh.string(), {old.string()}), fresh.string());
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_TRUE(fs::is_empty(fresh));
    EXPECT_FALSE(fs::exists(old));  // nothing is made where the earlier builds kept their data
}

TEST_F(DataFolderTest, KeepsUsingTheEarlierFolderWhenTheCopyFails) {
    Write(old / "sess.ion", "S");
    // No folder can be created below a regular file, whatever rights the test runs with, so the
    // failure is certain.
    Write(root / "blocker", "");  // a file where the new folder's parent should be
    fresh = root / "blocker" / "org.example.playmap";
    // The old path comes back, so the caller goes on with the existing data instead of starting
    // empty.
    EXPECT_EQ(posix::PrepareDataFolder(fresh.string(), {old.string()}), old.string());
    EXPECT_EQ(Read(old / "sess.ion"), "S");
}
