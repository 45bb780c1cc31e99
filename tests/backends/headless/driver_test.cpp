/*
 * Runs text scripts through the headless driver against a tiny scene and checks the JSON dump, the
 * exit status and the error text. Install registers the scene and returns its name; TouchCounter,
 * attached to one object there, counts the touches of each frame and reports them through
 * Describe, which is how the counts reach the dump.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/driver.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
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
            // Each comparison adds 0 or 1, so a touch raises the counter of its own phase only.
            began += t.phase == engine::TouchPhase::Began;
            moved += t.phase == engine::TouchPhase::Moved;
            ended += t.phase == engine::TouchPhase::Ended;
            stationary += t.phase == engine::TouchPhase::Stationary;
            // A depth of 10 from the camera at z -10 lands on the plane z = 0, where the items
            // lie. Main() is used unchecked, so the scene needs a camera.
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
        // A second object of the same name, without a counter, makes the index in T/Item[0]
        // matter.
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
    // At 60 frames a second: 30 for the wait, then 1 press, 6 moves (0.1 s) and 1 release for the
    // drag, 1 for the line with both downs and 1 for both ups. The dump takes no frame.
    EXPECT_EQ(j["frame"], 30 + 1 + 6 + 1 + 1 + 1);
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"T"}));
    EXPECT_EQ(j["camera"]["position"][0], 2.0);
    ASSERT_EQ(j["objects"].size(), 1u);
    auto& c = j["objects"][0]["components"][0];
    EXPECT_EQ(c["type"], "TouchCounter");
    // Single-touch by default: only the first finger of the two is reported.
    EXPECT_EQ(c["began"], 2);
    // All six moves come from the drag; the later down and up lines add none.
    EXPECT_EQ(c["moved"], 6);
    EXPECT_EQ(c["ended"], 2);
    // Finger 1 was lifted at x 0. Finger 2, at x 1, would have left 1 here had it been reported.
    EXPECT_NEAR(c["lastX"].get<float>(), 0.0f, 1e-4);
}

TEST(Driver, BadLinesStopWithStatus2AndTheLineNumber) {
    const char* bad[] = {"jump 1", "wait x", "down 0 1", "tap Nowhere/Thing", "key home", "drag T/Item[0] 1"};
    for (const char* line : bad) {
        // A new folder and driver for each line, so one failure cannot affect the next.
        testutil::TempDir data("driver_test");
        headless::Driver d(Opts(data), Install);
        std::istringstream script(std::string("wait 0.1\n") + line + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(d.RunScript(script, out, err), 2) << line;
        EXPECT_EQ(err.str().rfind("script line 2: ", 0), 0u) << err.str();
    }
}
