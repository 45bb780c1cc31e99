#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/input/input.h"

namespace engine {

class Runtime;
class TweenManager;
class Physics2D;
class RenderWorld;
class Services;

using SceneBuilder = std::function<void(Scene&)>;
// A template of objects: builds a fresh tree (not yet live) under nothing and returns its root.
using Prefab = std::function<SceneObject*()>;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load; done on a later frame, or at once when it failed.
struct LoadOperation {
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool isDone = false;
    bool failed = false;
    float progress = 0.0f;
};

// Extra work the engine's modules do in their slots of the frame (tweens, animators, particles).
class FrameModule {
  public:
    virtual ~FrameModule() = default;
    virtual void Tick(float deltaTime) = 0;
};

// The engine instance: scenes, objects, time, input, sequences and the frame order
//   input snapshot -> scene loads -> pending Starts -> Updates -> sequences -> tweens ->
//   animation modules (animators, timelines, skeletons) -> particles -> deferred destroys.
// Exactly one runtime is current at a time (tests make their own).
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredScenes() const;
    // Starts loading; the load happens at the start of the next frame. Unknown names fail at once.
    std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // Loads now, in single mode, as if a frame had begun (used for the first scene and by tests).
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    // Raised during every load once the scenes it replaces are gone and before the new scene is
    // built (Scenes() already lists it), so per-scene resources are freed and fetched in time.
    Event<>& ScenesChanging() { return scenesChanging_; }
    // A load operation is reported done only in a frame where every gate says ready (pictures
    // still decoding, say); gates are asked once per frame at the start of the frame.
    void AddLoadGate(std::function<bool()> ready) { loadGates_.push_back(std::move(ready)); }
    Scene* ActiveScene() const { return activeScene_; }
    Scene* FindScene(const std::string& name) const;
    Scene& PersistentScene();

    // --- objects ---
    // A new empty object. While a scene builder or prefab runs it joins that tree unborn; otherwise
    // it is born at once in the active scene.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Builds a copy of the prefab under parent (keeping its local placement) or at the root, runs
    // Awake and OnEnable of the whole copy and returns its root.
    SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Prefab& prefab, Vec3 worldPosition, SceneObject* parent = nullptr);
    void Destroy(SceneObject* obj);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* obj);
    void DontDestroyOnLoad(SceneObject* obj);
    // First live object with this name among the roots of every loaded scene, depth-first.
    SceneObject* Find(const std::string& path) const;
    template <typename T>
    T* FindComponent() const {
        for (auto& s : scenes_)
            for (auto& r : s->Roots())
                if (r->Alive())
                    if (T* t = r->GetComponentInChildren<T>()) return t;
        return nullptr;
    }

    // --- time ---
    float DeltaTime() const { return deltaTime_; }
    double Time() const { return time_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // --- the frame ---
    // Runs one frame of `unscaledDelta` seconds with the given input.
    void Frame(double unscaledDelta, const InputFrame& input);
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }
    Random& Rng() { return random_; }
    SequenceScheduler& Sequences() { return sequences_; }
    void AddModule(FrameModule* module, int slot);  // slot: 0 tweens, 1 animation, 2 particles
    void RemoveModule(FrameModule* module);

    // Screen size in pixels (the window or the headless virtual screen). Options and scripts that
    // set a size keep each side within these bounds.
    static constexpr int kMinScreenSide = 64;
    static constexpr int kMaxScreenSide = 8192;
    static bool IsValidScreenSize(long long w, long long h) {
        return w >= kMinScreenSide && h >= kMinScreenSide && w <= kMaxScreenSide && h <= kMaxScreenSide;
    }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    // Called when the app regains focus (platform event).
    std::function<void(bool)>& FocusHandler() { return focusHandler_; }
    Event<bool>& ApplicationFocus() { return applicationFocus_; }
    // Raised by the backend once, after the last frame, when the app is about to end.
    Event<>& ApplicationQuit() { return applicationQuit_; }

    // Per-runtime registries of the engine's modules (render lists, colliders, tweens ...), made on
    // first use and destroyed with the runtime.
    template <typename T>
    T& Service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) it = services_.emplace(key, std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }

    // Lifecycle plumbing used by SceneObject and Component.
    void OnObjectActivated(SceneObject* obj);
    void OnObjectDeactivated(SceneObject* obj);
    void OnComponentAttached(Component* c);
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c);
    bool Building() const { return buildDepth_ > 0; }
    std::uint64_t NextCreationIndex() { return ++creationCounter_; }
    // Scene objects made and components woken (their first Awake) so far in this run: a frame that
    // made or woke some is building its objects, like a load, not a steady frame.
    std::uint64_t ObjectsCreated() const { return creationCounter_; }
    std::uint64_t ComponentsAwoken() const { return awakeCounter_; }
    // Asynchronous scene loads asked for so far (the frame that asks one starts a scene change).
    std::uint64_t LoadRequests() const { return loadRequests_; }

  private:
    void RunPendingLoads();
    bool GatesOpen() const;
    void DoLoad(const std::string& name, LoadSceneMode mode, LoadOperation* op);
    void RunPendingStarts();
    void RunUpdates();
    void FreeDestroyed();
    void BringToLife(SceneObject* root);
    void BringToLifeUnlessBuilding(SceneObject* root);
    SceneObject* BuildPrefab(const Prefab& prefab);
    void EnableNow(Component* c);
    void Awaken(SceneObject* obj);
    void DisableTree(SceneObject* obj);
    void DestroyTree(SceneObject* obj);
    void MarkDead(SceneObject* obj);
    std::unique_ptr<SceneObject> Detach(SceneObject* obj);

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int buildDepth_ = 0;
    std::vector<SceneObject*> buildRoots_;
    std::vector<std::shared_ptr<LoadOperation>> pendingLoads_;
    std::vector<std::shared_ptr<LoadOperation>> finishingLoads_;  // built, waiting for the gates
    std::vector<std::function<bool()>> loadGates_;
    Event<> scenesChanging_;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> updateList_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    SequenceScheduler sequences_;
    std::vector<std::pair<int, FrameModule*>> modules_;
    std::vector<std::pair<int, FrameModule*>> tickingModules_;  // this frame's copy of modules_
    InputState input_;
    Random random_;
    std::function<void(bool)> focusHandler_;
    Event<bool> applicationFocus_;
    Event<> applicationQuit_;

    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::uint64_t creationCounter_ = 0;
    std::uint64_t awakeCounter_ = 0;
    std::uint64_t loadRequests_ = 0;
    // Reused lists, so that activating, deactivating and destroying objects allocate nothing:
    // walk_ for depth-first walks that call no component code, scratch_ for lists that live across
    // component calls (a nested call uses the part past its caller's and gives it back).
    std::vector<SceneObject*> walk_;
    std::vector<SceneObject*> scratch_;
    Runtime* previous_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
