#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/base64.h"
#include "engine/platform/file_io.h"
#include "engine/platform/key_value_store.h"

namespace fs = std::filesystem;

namespace {
fs::path TempDir(const char* name) {
    fs::path d =
        fs::temp_directory_path() / ("playmap_test_" + std::string(name) + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
}  // namespace

TEST(Base64, RoundTripsAndRejectsBadText) {
    struct Case {
        std::string bytes, text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"{\"a\":1}", "eyJhIjoxfQ=="}};
    for (auto& c : cases) {
        EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
        std::string out;
        EXPECT_TRUE(engine::Base64Decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
    std::string out;
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Z!==", "{\"a\":1}", "Zm=v"})
        EXPECT_FALSE(engine::Base64Decode(bad, out)) << bad;
    EXPECT_TRUE(engine::IsValidUtf8("h\xc3\xa9llo"));
    EXPECT_FALSE(engine::IsValidUtf8("\xc3\x28"));
    EXPECT_FALSE(engine::IsValidUtf8("\xed\xa0\x80"));  // a surrogate
}

TEST(FileIo, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    fs::path d = TempDir("io");
    std::string path = (d / "f.txt").string();
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "old"));
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "new text"));
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(path, text));
    EXPECT_EQ(text, "new text");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::string err;
    EXPECT_FALSE(engine::WriteTextFileAtomic((d / "missing" / "f.txt").string(), "x", &err));
    EXPECT_NE(err.find("missing"), std::string::npos);
    fs::remove_all(d);
}

TEST(KeyValueStore, PersistsAndKeepsACorruptFileAside) {
    fs::path d = TempDir("kv");
    std::string path = (d / "settings.json").string();
    {
        engine::KeyValueStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("sound", 1), 1);
        s.SetInt("sound", 0);
        s.SetString("name", "x");
    }
    engine::KeyValueStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetString("name"), "x");
    EXPECT_EQ(again.GetInt("name", 5), 5);  // wrong type reads as the default

    std::ofstream(path) << "{ not json";
    engine::Log::SetEcho(false);
    engine::KeyValueStore broken;
    EXPECT_FALSE(broken.Open(path));
    engine::Log::SetEcho(true);
    EXPECT_EQ(broken.GetInt("sound", 1), 1);
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    broken.SetInt("sound", 1);
    engine::KeyValueStore fresh;
    EXPECT_TRUE(fresh.Open(path));
    fs::remove_all(d);
}
