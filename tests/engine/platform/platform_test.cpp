/*
 * Checks the engine's Base64 codec, UTF-8 test, text file reading and writing and key-value store
 * against real files, since their promises concern what stays on disk. A test that touches the
 * disk takes its own folder from TempDir, puts files there in the state it needs, calls the engine
 * and then inspects both the returned values and the folder. Several tests place a failure in the
 * way first, such as a folder where a file belongs, a name already taken or a second process
 * writing, and check that existing data survives it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/base64.h"
#include "engine/platform/file_io.h"
#include "engine/platform/key_value_store.h"

namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running side by side out of each other's
// folders. The folder is emptied before use because some tests list its contents, and a leftover
// from an earlier process with the same id would count against them.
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
    // The inputs cover each remainder of the length divided by three: one spare byte gives two pad
    // signs, two give one, none gives none. For "f", the bits 01100110 split into 011001 (25, Z)
    // and 10 filled up to 100000 (32, g), hence "Zg==".
    for (auto& c : cases) {
        EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
        std::string out;
        EXPECT_TRUE(engine::Base64Decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
    std::string out;
    // In order: a length that is no multiple of four, a single digit that holds too few bits for a
    // byte, padding in the middle, a sign outside the alphabet, plain JSON, and a digit after a
    // pad sign.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Z!==", "{\"a\":1}", "Zm=v"})
        EXPECT_FALSE(engine::Base64Decode(bad, out)) << bad;
    EXPECT_TRUE(engine::IsValidUtf8("h\xc3\xa9llo"));
    // The byte c3 announces a two-byte character, but 28 lacks the leading bits 10 of a
    // continuation byte.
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
    for (auto& e : fs::directory_iterator(d)) EXPECT_EQ(e.path().filename(), "f.txt");  // no temporary left
    std::string err;
    // The parent folder does not exist, so the write has to fail, and the message must hold enough
    // of the path to tell which file was meant.
    EXPECT_FALSE(engine::WriteTextFileAtomic((d / "missing" / "f.txt").string(), "x", &err));
    EXPECT_NE(err.find("missing"), std::string::npos);
    fs::remove_all(d);
}

TEST(KeyValueStore, PersistsAndKeepsACorruptFileAside) {
    fs::path d = TempDir("kv");
    std::string path = (d / "settings.json").string();
    {
        // The inner block ends this store's life before the path is opened again, so the values
        // read afterwards can only have come from the disk. No file exists yet at this point, and
        // Open still has to succeed.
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

    // The unnamed stream is closed at the end of the statement, so the bad text is on disk before
    // Open reads it.
    std::ofstream(path) << "{ not json";
    engine::Log::SetEcho(false);
    engine::KeyValueStore broken;
    EXPECT_FALSE(broken.Open(path));
    engine::Log::SetEcho(true);
    // A failed Open leaves the store usable: it starts empty and answers with the caller's
    // defaults.
    EXPECT_EQ(broken.GetInt("sound", 1), 1);
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    broken.SetInt("sound", 1);
    // The bad text has been moved out of the way, so the change just made through the broken store
    // must leave something at the path that opens normally.
    engine::KeyValueStore fresh;
    EXPECT_TRUE(fresh.Open(path));
    fs::remove_all(d);
}

// A settings file that cannot be read, or that is corrupt and cannot be moved aside, is never
// written over: the run keeps its changes in memory.
TEST(KeyValueStore, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
    } cases[] = {
        {"corrupt, every name to keep it aside is taken",
         [](const std::string& path) {
             // The length is given because a string built from the bare literal would stop at the
             // NUL: 11 characters of JSON, the NUL and 7 of garbage make 19.
             std::ofstream(path) << std::string("{\"sound\":0}\0garbage",
                                                19);  // NUL and garbage after the JSON
             // Folders occupy the plain name and the numbers 2 to 20, because a file cannot be
             // renamed over a folder.
             fs::create_directory(path + ".corrupt");
             for (int i = 2; i <= 20; ++i) fs::create_directory(path + ".corrupt-" + std::to_string(i));
         }},
        {"a folder in the file's place", [](const std::string& path) { fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        fs::path d = TempDir("kvkeep");
        std::string path = (d / "settings.json").string();
        c.prepare(path);
        std::string before;
        // Reading fails for the case with a folder, and that result picks the check made at the
        // end: the same bytes for a file, still a folder otherwise.
        bool wasFile = engine::ReadTextFile(path, before);
        engine::Log::SetEcho(false);
        engine::KeyValueStore s;
        EXPECT_FALSE(s.Open(path)) << c.name;
        s.SetInt("sound", 1);
        engine::Log::SetEcho(true);
        EXPECT_EQ(s.GetInt("sound"), 1) << c.name;
        std::string after;
        if (wasFile) {
            ASSERT_TRUE(engine::ReadTextFile(path, after)) << c.name;
            EXPECT_EQ(after, before) << c.name;
        } else {
            EXPECT_TRUE(fs::is_directory(path)) << c.name;
        }
        fs::remove_all(d);
    }
}

TEST(FileIo, ReadFailuresCarryTheSystemsReason) {
    fs::path d = TempDir("read");
    std::string text, err;
    // On POSIX systems a folder can often be opened for reading and fails only when read, so the
    // reason has to be kept from that later step too.
    EXPECT_FALSE(engine::ReadTextFile(d.string(), text, &err));
    EXPECT_NE(err.find(std::strerror(EISDIR)), std::string::npos) << err;
    EXPECT_FALSE(engine::ReadTextFile((d / "none").string(), text, &err));
    EXPECT_NE(err.find(std::strerror(ENOENT)), std::string::npos) << err;
    fs::remove_all(d);
}

// Two programs writing one file at once: every write succeeds (each has its own temporary name)
// and the file always holds one whole write.
TEST(FileIo, TwoWritersOnOneFileLoseNoWrite) {
    fs::path d = TempDir("writers");
    std::string path = (d / "settings.json").string();
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child reports through its exit status, since a failed expectation would be recorded
        // in its own copy of the test state. It leaves by _exit so that it neither runs the
        // parent's exit handlers nor goes on to later tests.
        if (children[c] == 0) {
            int failed = 0;
            for (int i = 0; i < 150; ++i)
                failed +=
                    !engine::WriteTextFileAtomic(path, std::string(100 + c * 50, static_cast<char>('a' + c)));
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    // Both children must have ended before the file is examined. A child killed by a signal fails
    // the WIFEXITED half of the check.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(path, text));
    // Either writer may finish last. The writes differ in letter and length (100 and 100 + 1 * 50
    // = 150), so a mixed or cut-off file matches neither string.
    EXPECT_TRUE(text == std::string(100, 'a') || text == std::string(150, 'b'));
    for (auto& e : fs::directory_iterator(d)) EXPECT_EQ(e.path().filename(), "settings.json");
    fs::remove_all(d);
}

// A temporary file of a writer that was killed is removed by the next write once it is old; a
// young one (another writer busy with it) is left alone.
TEST(FileIo, StaleTemporariesAreRemovedByTheNextWrite) {
    fs::path d = TempDir("stale");
    std::string path = (d / "f.txt").string();
    std::ofstream(path + ".tmp-OLD123") << "half";
    std::ofstream(path + ".tmp-NEW456") << "busy";
    // Age is judged by the modification time, so setting it back five minutes stands in for
    // waiting. The other temporary keeps the time of its creation a moment ago.
    fs::last_write_time(path + ".tmp-OLD123", fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "x"));
    EXPECT_FALSE(fs::exists(path + ".tmp-OLD123"));
    EXPECT_TRUE(fs::exists(path + ".tmp-NEW456"));
    fs::remove_all(d);
}

TEST(FileIo, KeepAsideNeverReplacesAnything) {
    fs::path d = TempDir("aside");
    std::string path = (d / "settings.json").string();
    fs::create_directory(path + ".corrupt");        // a folder in the way
    std::ofstream(path + ".corrupt-2") << "older";  // an older bad file
    std::ofstream(path) << "bad";
    std::optional<std::string> kept = engine::KeepAsideCorrupt(path);
    ASSERT_TRUE(kept.has_value());
    // The plain name is held by a folder and number 2 by a file, so 3 is the first free one. The
    // caller learns the chosen name from the return value.
    EXPECT_EQ(*kept, path + ".corrupt-3");
    EXPECT_FALSE(fs::exists(path));
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(path + ".corrupt-2", text));
    EXPECT_EQ(text, "older");
    ASSERT_TRUE(engine::ReadTextFile(*kept, text));
    EXPECT_EQ(text, "bad");
    fs::remove_all(d);
}
