/*
 * Registers a scene with a tagged camera and three objects that hop by themselves. Each object
 * starts an endless timed sequence when its component starts, and reports its count through
 * Describe.
 */
#include "game/demo/demo_scene.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace game::demo {
namespace {

// Hops up and down twice a second and counts its hops.
class Hopper : public engine::Component {
  public:
    int hops = 0;
    void Describe(nlohmann::json& f) const override { f["hops"] = hops; }

  protected:
    void Start() override { StartSequence(Hop()); }

  private:
    engine::Sequence Hop() {
        // The loop has no end; the wait at its top is what hands control back to the engine on
        // each pass.
        while (true) {
            co_await engine::Seconds(0.5);
            engine::Vec3 p = GetTransform().LocalPosition();
            // Any height above 0 drops to 0, anything else goes to 1. Each move adds to the count,
            // so one trip up and down counts two.
            p.y = p.y > 0.0f ? 0.0f : 1.0f;
            GetTransform().SetLocalPosition(p);
            ++hops;
        }
    }
};

}  // namespace

void RegisterDemoScene(engine::Runtime& runtime) {
    runtime.RegisterScene("Demo", [](engine::Scene&) {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform.SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* o = rt.CreateObject("Hopper");
            // Places the three at x = -4, 0 and 4.
            o->transform.SetLocalPosition({-4.0f + 4.0f * i, 0, 0});
            o->AddComponent<Hopper>();
        }
    });
}

}  // namespace game::demo
