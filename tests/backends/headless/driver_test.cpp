#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/driver.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/temp_dir.h"

namespace {

// Counts touches it receives by phase, and lets the test read them from the dump.
class TouchCounter : public engine::Component {
  public:
    int began = 0, moved = 0, ended = 0, stationary = 0;
    float lastX = 0, lastY = 0;
    void Describe(nlohmann::json& f) const override {
        f["began"] = began;
        f["moved"] = moved;
        f["ended"] = ended;
        f["stationary"] = stationary;
        f["lastX"] = lastX;
        f["lastY"] = lastY;
    }

  protected:
    void Update() override {
        auto& in = engine::Runtime::Current().Input();
        for (auto& t : in.Touches()) {
            began += t.phase == engine::TouchPhase::Began;
            moved += t.phase == engine::TouchPhase::Moved;
            ended += t.phase == engine::TouchPhase::Ended;
            stationary += t.phase == engine::TouchPhase::Stationary;
            engine::Vec3 w = engine::Camera::Main()->ScreenToWorldPoint({t.position.x, t.position.y, 10});
            lastX = w.x;
            lastY = w.y;
        }
    }
};

std::string Install(engine::Runtime& rt) {
    rt.RegisterScene("T", [](engine::Scene&) {
        engine::Runtime& r = engine::Runtime::Current();
        engine::SceneObject* cam = r.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform.SetLocalPosition({2, 0, -10});
        cam->AddComponent<engine::Camera>();
        engine::SceneObject* a = r.CreateObject("Item");
        a->transform.SetLocalPosition({1, 2, 0});
        a->AddComponent<TouchCounter>();
        r.CreateObject("Item");
    });
    return "T";
}

headless::Options Opts(const testutil::TempDir& data) {
    headless::Options o;
    o.dataDir = data.String();
    return o;
}

}  // namespace

TEST(Driver, ScriptDrivesTouchesAndDumps) {
    testutil::TempDir data("driver_test");
    headless::Driver d(Opts(data), Install);
    std::istringstream script(
        "# a comment\n"
        "wait 0.5\n"
        "drag T/Item[0] 3 -1 0.1\n"
        "down 1 0 0 ; down 2 1 1\n"
        "up 1 0 0 ; up 2 1 1\n"
        "dump T/Item[0]\n");
    std::ostringstream out, err;
    EXPECT_EQ(d.RunScript(script, out, err), 0) << err.str();
    nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["frame"], 30 + 1 + 6 + 1 + 1 + 1);
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"T"}));
    EXPECT_EQ(j["camera"]["position"][0], 2.0);
    ASSERT_EQ(j["objects"].size(), 1u);
    auto& c = j["objects"][0]["components"][0];
    EXPECT_EQ(c["type"], "TouchCounter");
    // Single-touch by default: only the first finger of the two is reported.
    EXPECT_EQ(c["began"], 2);
    EXPECT_EQ(c["moved"], 6);
    EXPECT_EQ(c["ended"], 2);
    EXPECT_NEAR(c["lastX"].get<float>(), 0.0f, 1e-4);
}

TEST(Driver, BadLinesStopWithStatus2AndTheLineNumber) {
    const char* bad[] = {"jump 1", "wait x", "down 0 1", "tap Nowhere/Thing", "key home", "drag T/Item[0] 1",
                         // Numbers out of range stop the run instead of overflowing a conversion.
                         "size 2147483647 2147483647", "size 0 0", "size 63 720", "wait 1e30", "wait nan",
                         "wait -1", "frames 99999999999", "drag T/Item[0] 1 1 1e30", "down 0 1e30 0",
                         "down 99999999999 0 0", "move 0 inf 0", "shot /nonexistent-folder/x.png"};
    for (const char* line : bad) {
        testutil::TempDir data("driver_test");
        headless::Driver d(Opts(data), Install);
        std::istringstream script(std::string("wait 0.1\n") + line + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(d.RunScript(script, out, err), 2) << line;
        EXPECT_EQ(err.str().rfind("script line 2: ", 0), 0u) << err.str();
    }
}

// Dumps are valid JSON whatever the world holds: a renderer without a sprite, a source without a
// clip, log text that is not UTF-8 (a damaged file quoted, a scene name given on the command line).
TEST(Driver, DumpsStayValidJsonForEmptyComponentsAndBadText) {
    testutil::TempDir data("driver_test");
    headless::Options o = Opts(data);
    o.debug = true;
    o.startScene = "\xff\xfeNoScene";
    headless::Driver d(o, [](engine::Runtime& rt) {
        rt.RegisterScene("E", [](engine::Scene&) {
            engine::Runtime& r = engine::Runtime::Current();
            engine::SceneObject* cam = r.CreateObject("Main Camera");
            cam->AddComponent<engine::Camera>();
            cam->AddComponent<engine::SpriteRenderer>();
            cam->AddComponent<engine::AudioSource>();
        });
        return std::string("E");
    });
    engine::Log::SetEcho(false);
    engine::Log::Warning("bad bytes \xc3\x28 and \xff");
    engine::Log::SetEcho(true);
    std::istringstream script("dump\nrun scene E\n");
    std::ostringstream out, err;
    EXPECT_EQ(d.RunScript(script, out, err), 2);  // the second line is no command
    nlohmann::json j = nlohmann::json::parse(out.str());
    std::string log = j["log"].dump();
    EXPECT_NE(log.find("NoScene"), std::string::npos) << log;
    EXPECT_NE(log.find("\xef\xbf\xbd"), std::string::npos) << log;  // U+FFFD in place of the bad bytes

    d.Runtime().LoadSceneNow("E");
    std::string error;
    std::ostringstream out2;
    d.dumpOut = &out2;
    // A path that holds a space, as the dump lists it.
    ASSERT_TRUE(d.Execute("dump E/Main Camera", error)) << error;
    nlohmann::json e = nlohmann::json::parse(out2.str());
    ASSERT_EQ(e["objects"].size(), 1u);
    EXPECT_EQ(e["objects"][0]["path"], "E/Main Camera");
    for (auto& c : e["objects"][0]["components"]) {
        if (c["type"] == "SpriteRenderer") {
            EXPECT_TRUE(c["sprite"].is_null());
        }
        if (c["type"] == "AudioSource") {
            EXPECT_TRUE(c["clip"].is_null());
        }
    }
    EXPECT_TRUE(d.Execute("tap E/Main Camera", error)) << error;
    EXPECT_TRUE(d.Execute("drag E/Main Camera 1 2 0.1", error)) << error;
}
