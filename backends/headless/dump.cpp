/*
 * Takes a JSON snapshot of the running world and turns it into one line of text. Driver::Dump
 * gathers the runtime's state, the main camera and the objects that ForEachObject visits, then
 * lets the installed providers contribute, and DumpLine serialises the result for the script
 * output. Taking a snapshot changes the driver: its log is emptied once copied, so the next dump
 * holds just what was logged in between.
 */
#include <nlohmann/json.hpp>

#include "backends/headless/driver.h"
#include "backends/headless/object_paths.h"
#include "engine/render/camera.h"

namespace headless {
namespace {
nlohmann::json Vec(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

nlohmann::json DescribeObject(engine::SceneObject& o, const std::string& path) {
    nlohmann::json j;
    j["path"] = path;
    j["name"] = o.Name();
    j["tag"] = o.Tag();
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    j["position"] = Vec(o.transform.Position());
    j["localPosition"] = Vec(o.transform.LocalPosition());
    j["localScale"] = Vec(o.transform.LocalScale());
    j["rotation"] = o.transform.Rotation();
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : o.Components()) {
        // The list can still hold components that are no longer alive; they are left out.
        if (!c->Alive()) continue;
        nlohmann::json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        // The component gets the object with its type and enabled state already filled in, and
        // writes its own fields beside them.
        c->Describe(cj);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}
}  // namespace

std::string DumpLine(const nlohmann::json& dump) {
    // Indent -1 keeps everything on one line, which the line-based output relies on. The replace
    // handler puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Driver::Dump(const std::string& path) {
    engine::Runtime& rt = *runtime_;
    nlohmann::json j;
    j["frame"] = rt.FrameCount();
    j["time"] = rt.Time();
    nlohmann::json scenes = nlohmann::json::array();
    for (auto& s : rt.Scenes()) scenes.push_back(s->Name());
    j["scenes"] = scenes;
    j["currentScene"] = CurrentSceneProvider() ? CurrentSceneProvider()() : nlohmann::json(nullptr);
    if (engine::Camera* cam = engine::Camera::Main()) {
        j["camera"] = {{"position", Vec(cam->GetTransform().Position())},
                       {"halfHeight", cam->orthographicSize},
                       {"aspect", cam->Aspect()},
                       {"fieldOfView", cam->fieldOfView}};
    } else {
        j["camera"] = nullptr;
    }
    nlohmann::json objects = nlohmann::json::array();
    ForEachObject(rt, [&](engine::SceneObject& o, const std::string& p) {
        // An empty path takes every object. Otherwise the object itself and all below it match:
        // "Menu/A" takes "Menu/A" and "Menu/A/B" but not "Menu/AB", because the prefix test
        // includes the slash.
        if (path.empty() || p == path || p.rfind(path + "/", 0) == 0) objects.push_back(DescribeObject(o, p));
    });
    j["objects"] = std::move(objects);
    j["audio"] = AudioProvider() ? AudioProvider()() : nlohmann::json::object();
    j["links"] = links_->opened;
    j["log"] = log_;
    log_.clear();
    if (ExtraProvider()) ExtraProvider()(j);
    return j;
}

}  // namespace headless
