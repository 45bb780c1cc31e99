/*
 * Publishes the running game's state to the page in two ways. Scene changes, completed minigames
 * and the autoplay's end are pushed into Module.playmapStatus as they happen, with file-level
 * variables remembering what was already sent so that nothing is repeated each frame. The probe is
 * pulled instead: it walks the live scenes when called and returns a JSON snapshot. The page must
 * have created Module.playmapStatus, its completed array and Module.playmapTimes before the first
 * push.
 */
#include "app/web_status.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/textures.h"
#include "engine/tween/tween.h"
#include "game/app/app_manager.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg01_mg02/game_manager.h"
#include "game/minigames/mg01_mg02/puzzle_controller.h"
#include "game/minigames/mg01_mg02/puzzle_piece_controller.h"
#include "game/screens/scene_changer.h"

namespace webstatus {
namespace {

// The time of the map is taken at the first "Menu" and kept; later returns to the map leave it
// alone.
EM_JS(void, playmap_status_scene, (const char* scene), {
    var name = UTF8ToString(scene);
    Module.playmapStatus.scene = name;
    if (name == "Menu" && !Module.playmapTimes.map) Module.playmapTimes.map = performance.now();
});

EM_JS(void, playmap_status_completed, (const char* scene),
      { Module.playmapStatus.completed.push(UTF8ToString(scene)); });

EM_JS(void, playmap_status_finished, (int status), { Module.playmapStatus.autoplayStatus = status; });

std::string shownScene = "\x01";  // never a scene name: the first frame publishes
// How many entries of the autoplay's completed list the page already has.
std::size_t shownCompleted = 0;

// A screen point (pixels, origin bottom-left) in the page's CSS pixels from the top-left.
nlohmann::json Css(engine::Vec3 world) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera* cam = engine::Camera::Main();
    // World points go through the main camera; without one the point is taken as screen pixels
    // already.
    engine::Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    // Screen pixels per CSS pixel, taken from the width and used for both axes. With a 1280x720
    // screen on a canvas 640 CSS pixels wide the ratio is 2, so screen point (200, 620) becomes
    // (100, 50) after the flip of y. A width of zero falls back to 1.
    double ratio = rt.ScreenWidth() > 0 && cssW > 0 ? rt.ScreenWidth() / cssW : 1.0;
    return {s.x / ratio, (rt.ScreenHeight() - s.y) / ratio};
}

// Depth-first search for things to touch, adding to out. A dead or inactive object ends the search
// of its whole subtree; an object without a collider is not reported, but its children are still
// visited.
void Walk(engine::SceneObject* o, nlohmann::json& out) {
    if (!o->Alive() || !o->ActiveInHierarchy()) return;
    if (auto* collider = o->GetComponent<engine::Collider2D>()) {
        const std::string& tag = o->Tag();
        std::string lower;
        for (char c : o->Name() + " " + tag)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The first match in walking order wins, since later ones find the entry already filled.
        if (lower.find("balloon") != std::string::npos && out["balloon"].is_null())
            out["balloon"] = Css(collider->Bounds().center);
        if (tag.rfind("menu-icon", 0) == 0) {
            // The map position is the number in the tag: "menu-icon3" gives 3, and a tag without
            // digits counts as 0. The range check below must come before the lookup in IconsOrder.
            std::size_t digits = tag.find_first_of("0123456789");
            int pos = digits == std::string::npos ? 0 : std::stoi(tag.substr(digits));
            if (pos >= 0 && pos < kMinigameCount)
                out["icons"].push_back({{"position", pos},
                                        {"scene", SceneNameOf(MapIconsArrangement::IconsOrder()[pos])},
                                        {"at", Css(collider->Bounds().center)}});
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), out);
}

}  // namespace

// Returns a reference, so the case without a scene needs a static empty string to refer to. While
// a scene loads the name is empty, and AfterFrame publishes that as a change as well.
const std::string& CurrentScene() {
    static const std::string none;
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer || changer->SceneLoadingActive() || !changer->CurrentScene()) return none;
    return *changer->CurrentScene();
}

void AfterFrame() {
    const std::string& scene = CurrentScene();
    if (scene != shownScene) {
        shownScene = scene;
        playmap_status_scene(scene.c_str());
    }
}

// Expects the full list on each call, growing at its end: with two entries sent and three given,
// just the third is pushed.
void AutoplayCompleted(const std::vector<std::string>& completed) {
    for (; shownCompleted < completed.size(); ++shownCompleted)
        playmap_status_completed(completed[shownCompleted].c_str());
}

void AutoplayFinished(int status) {
    playmap_status_finished(status);
}

}  // namespace webstatus

// For the browser test: where things are, and what the session holds (JSON text, valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* playmap_web_probe() {
    // Static so that the returned pointer outlives the call; the next probe overwrites it.
    static std::string text;
    nlohmann::json out = {{"scene", webstatus::CurrentScene()},
                          {"balloon", nullptr},
                          {"icons", nlohmann::json::array()},
                          {"pieces", nlohmann::json::array()}};
    engine::Runtime& rt = engine::Runtime::Current();
    for (auto& scene : rt.Scenes())
        for (auto& root : scene->Roots()) webstatus::Walk(root.get(), out);
    // Pieces are listed while a puzzle is open; otherwise the array stays empty.
    if (auto* gm = minigames::mg01_mg02::GameManager::Instance(); gm && gm->currentPuzzle) {
        for (auto* piece : gm->currentPuzzle->puzzlePieceControllers) {
            if (!piece) continue;
            out["pieces"].push_back({{"at", webstatus::Css(piece->GetTransform().Position())},
                                     {"home", webstatus::Css(piece->FinalPosition())},
                                     {"atHome", piece->AtHome()},
                                     {"moving", engine::Tween::IsTweening(&piece->Object())}});
        }
    }
    if (AppManager* app = AppManager::Instance()) out["firstSessionEver"] = app->FirstSessionEver();
    // What the wasm memory holds most of: decoded sounds and the pictures' copies in the store.
    std::size_t pictures = 0;
    const engine::TextureStore& store = engine::Textures();
    // Ids are counted from 1 up to and including Count(), and an id without an entry is skipped.
    // Capacity is summed rather than size, because reserved space takes memory too.
    for (engine::TextureId id = 1; id <= store.Count(); ++id)
        if (const auto* e = store.Get(id)) pictures += e->image.pixels.capacity();
    out["soundMiB"] = static_cast<double>(engine::AudioSystem::Get().clips.SampleBytes()) / (1 << 20);
    out["pictureMiB"] = static_cast<double>(pictures) / (1 << 20);
    std::string session;
    // The key is left out when the file cannot be read, so a reader must allow for its absence.
    if (engine::ReadTextFile(engine::JoinPath(engine::Platform::Get().dataPath, "sess.ion"), session))
        out["session"] = session;
    text = out.dump();
    return text.c_str();
}
