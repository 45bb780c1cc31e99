#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/app/minigame_type.h"
#include "game/minigames/minigame_scenes.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "tests/game/fake_clips.h"

// A screen size and where a minigame's main camera sits on it: the half-height it shows and its
// y (the minigames widen the view on squarish screens, some also raise it).
struct ScreenCamera {
    int width, height;
    float halfHeight, y = 0.0f;
};
// Named by its screen size in test names (CTest lists the parameter's print).
inline void PrintTo(const ScreenCamera& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// A fresh runtime with a temporary data folder, and helpers to run frames and to inject touches.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("playmap_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Platform& p = engine::Platform::Get();
        p.dataPath = dataDir;
        p.assetPath = dataDir + "/no-assets";
        p.settings.Open(dataDir + "/settings.json");
        engine::Log::SetEcho(false);
    }
    ~GameFixture() override {
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60, engine::InputFrame{});
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Injected touches, as the player's fingers would report them. Positions are world points seen
    // through the main camera; every call runs one frame with the touches it gives.
    struct Finger {
        int id;
        engine::Vec3 world;
        engine::TouchPhase phase;
    };
    static engine::Vec2 Screen(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Touches(std::initializer_list<Finger> fingers) {
        engine::InputFrame in;
        for (const Finger& f : fingers) in.touches.push_back({f.id, Screen(f.world), {}, f.phase});
        rt.Frame(1.0 / 60, in);
    }
    void Touch(int finger, engine::Vec3 world, engine::TouchPhase phase) {
        Touches({{finger, world, phase}});
    }
    // The finger goes down at `at` and makes a first move there: a single-touch item under it is
    // picked up by that move, a multi-touch one already by the press.
    void Grab(engine::Vec3 at, int finger = 0) {
        Touch(finger, at, engine::TouchPhase::Began);
        Touch(finger, at, engine::TouchPhase::Moved);
    }
    // The finger, down, moves from `from` to `to` in `steps` even moves (the last one at `to`;
    // `moveSteps` when not given).
    void MoveTo(engine::Vec3 from, engine::Vec3 to, int steps = 0, int finger = 0) {
        if (steps <= 0) steps = moveSteps;
        for (int i = 1; i <= steps; ++i)
            Touch(finger, from + (to - from) * (float(i) / float(steps)), engine::TouchPhase::Moved);
    }
    void Grab(const engine::Component* item, int finger = 0) {
        Grab(item->GetTransform().Position(), finger);
    }
    void Grab(const engine::SceneObject* item, int finger = 0) { Grab(item->transform.Position(), finger); }
    // Grab at `from`, move to `to`, and lift the finger there.
    void DragOnto(engine::Vec3 from, engine::Vec3 to, int steps = 0) {
        Grab(from);
        MoveTo(from, to, steps);
        Touch(0, to, engine::TouchPhase::Ended);
    }
    void DragOnto(const engine::Component* item, engine::Vec3 to, int steps = 0) {
        DragOnto(item->GetTransform().Position(), to, steps);
    }
    // Down at `from` (a multi-touch item there is taken), MoveTo `to`, lift there.
    void SlideOnto(engine::Vec3 from, engine::Vec3 to, int steps = 0, int finger = 0) {
        Touch(finger, from, engine::TouchPhase::Began);
        MoveTo(from, to, steps, finger);
        Touch(finger, to, engine::TouchPhase::Ended);
    }
    // Down at `from`, one move straight to `to`, lift there.
    void DropAt(engine::Vec3 from, engine::Vec3 to, int finger = 0) {
        Touch(finger, from, engine::TouchPhase::Began);
        Touch(finger, to, engine::TouchPhase::Moved);
        Touch(finger, to, engine::TouchPhase::Ended);
    }
    // Points the asset folder at a folder of its own holding only these skeletons of the game's
    // sources (the rules need no pictures; a scene that loads a skeleton not given logs an error).
    void UseSkeletons(std::initializer_list<const char*> names) {
        const std::string assets = dataDir + "/assets";
        std::filesystem::create_directories(assets + "/skeletons");
        for (const char* name : names)
            std::filesystem::copy_file(
                std::string(PLAYMAP_SOURCE_DIR) + "/assets/skeletons/" + name + ".json",
                assets + "/skeletons/" + name + ".json", std::filesystem::copy_options::overwrite_existing);
        engine::Platform::Get().assetPath = assets;
    }
    // Registers a minigame's scenes on a screen of this size and loads `scene` at once.
    void LoadScene(void (*registerScenes)(engine::Runtime&), const char* scene, int width = 1280,
                   int height = 720) {
        rt.SetScreenSize(width, height);
        if (!rt.IsSceneRegistered(scene)) registerScenes(rt);
        rt.LoadSceneNow(scene);
    }
    // The test's main camera: "Cam" at z -10 (a half-height of 6 world units).
    engine::Camera* AddCamera() {
        engine::SceneObject* cam = rt.CreateObject("Cam");
        cam->SetTag("MainCamera");
        cam->transform.SetLocalPosition({0, 0, -10});
        return cam->AddComponent<engine::Camera>();
    }
    // Loads the scene "S" of a 1280 x 720 screen: the camera (`camera`), then what `build` adds.
    void LoadTestScene(std::function<void()> build = {}) {
        rt.SetScreenSize(1280, 720);
        rt.RegisterScene("S", [this, build](engine::Scene&) {
            camera = AddCamera();
            if (build) build();
        });
        rt.LoadSceneNow("S");
    }
    // A test item: `name` at (x, 0) with a 2 x 2 box to touch, tagged when `tag` is given.
    template <typename Item>
    Item* AddBoxItem(const std::string& name, float x, const char* tag = nullptr) {
        engine::SceneObject* o = rt.CreateObject(name);
        if (tag) o->SetTag(tag);
        o->transform.SetLocalPosition({x, 0, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        return o->AddComponent<Item>();
    }
    // Registers the minigame's scene on a screen of this size and loads it at once.
    void LoadMinigame(MinigameType type, int width = 1280, int height = 720) {
        const std::string scene = SceneNameOf(type);
        rt.SetScreenSize(width, height);
        if (!rt.IsSceneRegistered(scene)) minigames::RegisterMinigameScene(rt, type);
        rt.LoadSceneNow(scene);
    }
    // Points the asset folder at the build's assets, pictures included.
    static void UseBuiltAssets() { engine::Platform::Get().assetPath = PLAYMAP_ASSET_DIR; }
    // The main camera shows `c.halfHeight` above and below its centre, which is at y `c.y`.
    static void ExpectMainCamera(const ScreenCamera& c) {
        SCOPED_TRACE(testing::PrintToString(c));
        engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.halfHeight);
        EXPECT_FLOAT_EQ(cam->GetTransform().Position().y, c.y);
    }
    // Wrong-drop holders alive at the top of the active scene (each shakes one wrongly dropped item).
    int WrongHolders() {
        int n = 0;
        for (auto& root : rt.ActiveScene()->Roots())
            if (root->Alive() && root->GetComponent<minigames::shared::wrong_holder::WrongHolderComponent>())
                ++n;
        return n;
    }
    // Gives the audio system a short clip for every name, so sounds exist without asset files.
    void FakeClips(std::initializer_list<const char*> names, double seconds = 1.0) {
        testutil::FakeClips(names, seconds);
    }

    engine::Runtime rt;
    engine::Camera* camera = nullptr;  // the camera of LoadTestScene
    std::string dataDir;
    int moveSteps = 10;  // moves of a MoveTo or DragOnto
};
