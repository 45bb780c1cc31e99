/*
 * Owns the scenes and runs the life of their objects. Trees are built without hooks while
 * buildDepth_ is above zero; BringToLife then marks them live and Awaken runs Awake and OnEnable,
 * which queues Start. Frame fixes the order: input, loads, starts, updates, sequences, modules,
 * then freeing. Destroy clears the liveness flags after the hooks and parks the memory in a
 * graveyard until the frame ends. The work lists walk_ and scratch_ are shared: walk_ is emptied
 * before hooks run, while scratch_ is used as a stack because hooks can re-enter these methods.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroy";
constexpr std::size_t kChildRoom = 6;
constexpr std::size_t kRootRoom = 32;
}  // namespace

Runtime::Runtime() {
    // Runtimes can nest: the newest becomes the current one, and its destructor puts the previous
    // one back.
    previous_ = gCurrent;
    gCurrent = this;
    startQueue_.reserve(256);
    updateList_.reserve(1024);
    walk_.reserve(256);
    scratch_.reserve(256);
    tickingModules_.reserve(16);  // modules made on first use join without growing it
}

Runtime::~Runtime() {
    // Tear everything down without lifecycle calls into a half-destroyed engine.
    sequences_.Clear();
    scenes_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

Runtime& Runtime::Current() {
    // Needs an existing runtime; CurrentOrNull serves callers that may run without one.
    return *gCurrent;
}
Runtime* Runtime::CurrentOrNull() {
    return gCurrent;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

bool Runtime::IsSceneRegistered(const std::string& name) const {
    return builders_.count(name) != 0;
}

std::vector<std::string> Runtime::RegisteredScenes() const {
    std::vector<std::string> names;
    for (auto& [n, b] : builders_) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<LoadOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    ++loadRequests_;
    auto op = std::make_shared<LoadOperation>();
    op->sceneName = name;
    op->mode = mode;
    // An unknown name gives an operation that is already done and failed, so a caller waiting for
    // isDone does not wait for ever.
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // Nothing is loaded inside this call; RunPendingLoads picks the operation up, so the caller's
    // scene outlives the request.
    pendingLoads_.push_back(op);
    return op;
}

bool Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return false;
    }
    // The load, with its Awake and OnEnable calls, happens before this returns. Start still waits
    // for RunPendingStarts.
    DoLoad(name, mode, nullptr);
    return true;
}

Scene* Runtime::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene& Runtime::PersistentScene() {
    // Made on first use. The persistent_ flag is what keeps the scene and its objects through a
    // Single load.
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName));
        persistentScene_ = scenes_.back().get();
        persistentScene_->persistent_ = true;
    }
    return *persistentScene_;
}

// With no gates registered the answer is true.
bool Runtime::GatesOpen() const {
    for (const auto& gate : loadGates_)
        if (!gate()) return false;
    return true;
}

void Runtime::RunPendingLoads() {
    if (pendingLoads_.empty() && finishingLoads_.empty()) return;
    // The list is moved out first, so a load requested by a hook during DoLoad lands in the
    // emptied pendingLoads_ and waits for the next call instead of changing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& op : loads) {
        DoLoad(op->sceneName, op->mode, op.get());
        // The scene exists from here on, but the operation stays at 0.9 until the gates open,
        // possibly several frames later.
        op->progress = 0.9f;
        finishingLoads_.push_back(op);
    }
    // Done once what the loaded scenes need has arrived (at once when nothing loads in the
    // background, so the operation completes in the frame of its load, as it always has).
    if (finishingLoads_.empty() || !GatesOpen()) return;
    for (auto& op : finishingLoads_) {
        op->progress = 1.0f;
        op->isDone = true;
    }
    finishingLoads_.clear();
}

void Runtime::DoLoad(const std::string& name, LoadSceneMode mode, LoadOperation*) {
    if (mode == LoadSceneMode::Single) {
        // Every object of the replaced scenes is disabled, destroyed and absent before the new
        // scene's first Awake.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (!s->persistent_) old.push_back(s.get());
        for (Scene* s : old) {
            // Destroy takes each root out of roots_, so the loop needs its own copy of the
            // pointers.
            std::vector<SceneObject*> roots;
            for (auto& r : s->roots_) roots.push_back(r.get());
            for (SceneObject* r : roots) Destroy(r);
        }
        std::erase_if(scenes_,
                      [](const std::unique_ptr<Scene>& s) { return !s->persistent_ && s->roots_.empty(); });
        // The old active scene may be gone by now. Clearing the pointer makes the new scene the
        // active one below, whereas an additive load leaves the active scene as it is.
        activeScene_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    if (!activeScene_) activeScene_ = scene;
    scenesChanging_.Raise();

    // The build state is saved and put back, so a builder that itself loads a scene goes on adding
    // roots to its own scene afterwards.
    Scene* outerBuilding = buildingScene_;
    auto outerRoots = std::move(buildRoots_);
    buildRoots_.clear();
    buildingScene_ = scene;
    // While the depth is above zero, created objects do not wake, so the whole scene stands before
    // its first Awake.
    ++buildDepth_;
    builders_[name](*scene);
    --buildDepth_;
    buildingScene_ = outerBuilding;
    // Room for objects moved to the top during play (an item flying off leaves its parent).
    scene->roots_.reserve(scene->roots_.size() + kRootRoom);
    // An Awake may add or remove roots, so this walks a copy and tests that each root is still
    // alive.
    std::vector<SceneObject*> roots;
    for (auto& r : scene->roots_) roots.push_back(r.get());
    buildRoots_ = std::move(outerRoots);
    for (SceneObject* r : roots)
        if (r->Alive()) BringToLife(r);
}

// ---------------------------------------------------------------- objects

SceneObject* Runtime::CreateObject(const std::string& name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(name);
    SceneObject* raw = obj.get();
    raw->creationIndex_ = NextCreationIndex();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        // A root joins the scene under construction if there is one, else the active scene, else
        // the persistent scene when nothing is loaded.
        Scene* target = buildingScene_ ? buildingScene_ : activeScene_;
        if (!target) target = &PersistentScene();
        raw->scene_ = target;
        target->roots_.push_back(std::move(obj));
    }
    // A child of a parent that is not live yet waits too; the parent's own BringToLife will reach
    // it.
    if (buildDepth_ == 0 && (!parent || parent->live_)) BringToLife(raw);
    return raw;
}

SceneObject* Runtime::BuildPrefab(const Prefab& prefab) {
    if (!prefab) {
        Log::Error("Instantiate: the template is not set");
        return nullptr;
    }
    // A depth rather than a flag, because a template may build other templates inside it.
    ++buildDepth_;
    SceneObject* root = prefab();
    --buildDepth_;
    return root;
}

void Runtime::BringToLifeUnlessBuilding(SceneObject* root) {
    if (buildDepth_ == 0 && (!root->parent_ || root->parent_->live_)) BringToLife(root);
}

SceneObject* Runtime::Instantiate(const Prefab& prefab, SceneObject* parent) {
    SceneObject* root = BuildPrefab(prefab);
    if (!root) return nullptr;
    if (parent) {
        // The local position set by the template is put back after the parenting, so it counts
        // relative to the new parent.
        Vec3 lp = root->transform.LocalPosition();
        root->SetParent(parent, false);
        root->transform.SetLocalPosition(lp);
    }
    BringToLifeUnlessBuilding(root);
    return root;
}

SceneObject* Runtime::Instantiate(const Prefab& prefab, Vec3 worldPosition, SceneObject* parent) {
    SceneObject* root = BuildPrefab(prefab);
    if (!root) return nullptr;
    if (parent) root->SetParent(parent, false);
    // Set after the parent is in place, so the parent's transform does not shift it, and before
    // waking, so Awake sees the final position.
    root->transform.SetPosition(worldPosition);
    BringToLifeUnlessBuilding(root);
    return root;
}

void Runtime::BringToLife(SceneObject* root) {
    // Mark the tree live, then run Awake/OnEnable for what is active.
    walk_.clear();
    walk_.push_back(root);
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        o->live_ = true;
        // A little room for more children, so that items dropped onto an object (reparented during
        // play) do not grow its list in a steady frame.
        const std::size_t room = o->children_.size() + kChildRoom;
        if (o->children_.capacity() < room) o->children_.reserve(room);
        for (auto& c : o->children_) walk_.push_back(c.get());
    }
    // The active flags are settled before the first hook, since Awaken relies on them.
    root->UpdateActiveInHierarchy();
    if (root->activeInHierarchy_) Awaken(root);
}

// Awake (first time) and OnEnable for every enabled component of an active subtree, parent first.
void Runtime::Awaken(SceneObject* obj) {
    if (!obj->Alive() || !obj->activeInHierarchy_) return;
    // Goes by index and reads the size anew because a hook may add components. One added to the
    // active object has had its Awake and OnEnable already, and the flags keep them from running
    // twice.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!c->Alive()) continue;
        if (!c->awoken_) {
            // Set before the call, so that a component re-enabled inside its own Awake is not
            // awakened again.
            c->awoken_ = true;
            ++awakeCounter_;
            c->Awake();
            // The hook may have destroyed or deactivated the object. Components not reached keep
            // awoken_ false and get their Awake at a later activation.
            if (!obj->Alive() || !obj->activeInHierarchy_) return;
        }
        if (c->Alive() && c->enabled_) {
            EnableNow(c);
            if (!obj->Alive() || !obj->activeInHierarchy_) return;
        }
    }
    // Children may be added or removed by the calls above; walk a snapshot of them, kept on the
    // scratch stack (nested calls use the part past it and give it back).
    const size_t base = scratch_.size();
    for (auto& ch : obj->children_) scratch_.push_back(ch.get());
    const size_t end = scratch_.size();
    for (size_t i = base; i < end; ++i) {
        SceneObject* ch = scratch_[i];
        // A hook may have destroyed this child or moved it to another parent since the snapshot.
        if (!ch->Alive() || ch->parent_ != obj) continue;
        if (ch->activeInHierarchy_) Awaken(ch);
    }
    scratch_.resize(base);
}

void Runtime::OnObjectActivated(SceneObject* obj) {
    obj->UpdateActiveInHierarchy();
    // Components that woke earlier get only OnEnable here; the others get Awake first.
    Awaken(obj);
}

void Runtime::OnObjectDeactivated(SceneObject* obj) {
    // The subtree stops being active: OnDisable for what was enabled, and its sequences end.
    const size_t base = scratch_.size();
    walk_.clear();
    walk_.push_back(obj);
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        // A branch that was already inactive has had its OnDisable calls, so it is skipped with
        // everything below it.
        if (!o->activeInHierarchy_ && o != obj) continue;
        scratch_.push_back(o);
        for (auto& c : o->children_) walk_.push_back(c.get());
    }
    const size_t end = scratch_.size();
    obj->activeInHierarchy_ = true;  // recomputed below
    obj->UpdateActiveInHierarchy();
    // Runs after the flags are recomputed, so the hooks find the object inactive.
    for (size_t i = base; i < end; ++i) DisableTree(scratch_[i]);
    scratch_.resize(base);
}

void Runtime::DisableTree(SceneObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // Stops sequences even on a disabled component, since they depend on the object being
        // active and not on the enabled flag.
        c->StopAllSequences();
        if (c->enabledCalled_) {
            // Cleared before the hook, so disabling the component again from inside OnDisable does
            // not call it twice.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

// OnEnable (once per enabling) and a queued Start for a component that is awake.
void Runtime::EnableNow(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    c->OnEnable();
    // OnEnable may have destroyed the component. started_ prevents a second Start after
    // re-enabling, and startQueued_ prevents a double entry when it is toggled before the queue
    // runs.
    if (c->Alive() && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(Ref<Component>(c));
    }
}

void Runtime::OnComponentAttached(Component* c) {
    SceneObject* o = c->owner_;
    // On an inactive object or during a build nothing runs yet; Awaken handles the component
    // later.
    if (!o->activeInHierarchy_ || buildDepth_ > 0) return;
    c->awoken_ = true;
    ++awakeCounter_;
    c->Awake();
    if (c->Alive() && c->enabled_ && o->activeInHierarchy_) EnableNow(c);
}

void Runtime::OnComponentEnabled(Component* c) {
    // An earlier component's Awake can enable this one before Awaken reaches it. Its own Awake
    // then runs here, and Awaken skips it.
    if (!c->awoken_) {
        c->awoken_ = true;
        ++awakeCounter_;
        c->Awake();
        if (!c->Alive() || !c->enabled_ || !c->owner_->activeInHierarchy_) return;
    }
    EnableNow(c);
}

void Runtime::OnComponentDisabled(Component* c) {
    // Without a matching OnEnable there is nothing to undo. Sequences keep running, as they end
    // with the object and not with the enabled flag.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void Runtime::Destroy(SceneObject* obj) {
    if (!obj || !obj->Alive()) return;
    // An inactive object has no OnDisable due, so it goes straight to OnDestroy.
    if (obj->live_ && obj->activeInHierarchy_) {
        // OnDisable for the whole subtree, then OnDestroy.
        const size_t base = scratch_.size();
        walk_.clear();
        walk_.push_back(obj);
        while (!walk_.empty()) {
            SceneObject* o = walk_.back();
            walk_.pop_back();
            scratch_.push_back(o);
            for (auto& c : o->children_)
                if (c->activeInHierarchy_) walk_.push_back(c.get());
        }
        const size_t end = scratch_.size();
        for (size_t i = base; i < end; ++i) DisableTree(scratch_[i]);
        scratch_.resize(base);
    }
    DestroyTree(obj);
    // Comes after the hooks, so handles into the subtree still resolve inside OnDisable and
    // OnDestroy.
    MarkDead(obj);
    auto owned = Detach(obj);
    // Ownership moves to the graveyard because the caller may be a method of this very object;
    // FreeDestroyed releases it at the end of the frame.
    if (owned) graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyTree(SceneObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!c->Alive()) continue;
        c->StopAllSequences();
        // A component that never had its Awake gets no OnDestroy. Inactive children are visited as
        // well, since they may have woken earlier.
        if (c->awoken_) c->OnDestroy();
    }
    for (size_t i = 0; i < obj->children_.size(); ++i) DestroyTree(obj->children_[i].get());
}

void Runtime::MarkDead(SceneObject* obj) {
    *obj->alive_ = false;
    obj->activeInHierarchy_ = false;
    for (auto& c : obj->components_) *c->alive_ = false;
    for (auto& ch : obj->children_) MarkDead(ch.get());
}

std::unique_ptr<SceneObject> Runtime::Detach(SceneObject* obj) {
    // The owning pointer sits in the parent's list, or in the scene's list for a root.
    auto& list = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Runtime::Destroy(Component* c) {
    if (!c || !c->Alive()) return;
    c->StopAllSequences();
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    *c->alive_ = false;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Kept until the end of the frame, since a component may destroy itself from its own hook.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Runtime::DestroyImmediate(SceneObject* obj) {
    if (!obj || !obj->Alive()) return;
    Destroy(obj);
    // Free now unless something up the stack may still hold it: the graveyard entry is dropped.
    auto it = std::find_if(graveyard_.begin(), graveyard_.end(), [&](auto& p) { return p.get() == obj; });
    // Plain pointers into the subtree dangle after this, while a Ref still tests false because it
    // shares the flag.
    if (it != graveyard_.end()) graveyard_.erase(it);
}

void Runtime::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj || !obj->Alive()) return;
    while (obj->parent_) obj = obj->parent_;  // the whole root moves
    if (obj->scene_ == &PersistentScene()) return;
    auto& list = obj->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    Scene& ps = PersistentScene();
    walk_.clear();
    walk_.push_back(obj);
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        // The whole tree gets the new scene pointer. No hook runs: the objects stay awake and only
        // their owner changes.
        o->scene_ = &ps;
        for (auto& c : o->children_) walk_.push_back(c.get());
    }
    ps.roots_.push_back(std::move(owned));
}

SceneObject* Runtime::Find(const std::string& path) const {
    // "Scene/Root/Child" or "Root/Child" (first loaded scene that has it).
    for (auto& s : scenes_) {
        std::string_view p = path;
        // "Town/Shop/Door" is searched as "Shop/Door" in scene Town, but in any other scene Town
        // is taken as the root's name.
        if (p.rfind(s->Name() + "/", 0) == 0) p.remove_prefix(s->Name().size() + 1);
        size_t slash = p.find('/');
        std::string rootName(p.substr(0, slash));
        SceneObject* root = s->FindRoot(rootName);
        if (!root) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* o = root->FindDescendant(p.substr(slash + 1))) return o;
    }
    return nullptr;
}

// ---------------------------------------------------------------- frame

void Runtime::AddModule(FrameModule* module, int slot) {
    modules_.push_back({slot, module});
    // Lower slots tick first, and the stable sort keeps modules of one slot in the order they were
    // added.
    std::stable_sort(modules_.begin(), modules_.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Runtime::RemoveModule(FrameModule* module) {
    std::erase_if(modules_, [&](auto& m) { return m.second == module; });
}

void Runtime::RunPendingStarts() {
    // Starts queued while running these (objects made in a Start) run in this pass too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared before the checks: a component disabled in the meantime loses its place here,
        // and EnableNow can queue it again later.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
        // Joins the update list after its Start, so within Frame its first Update follows in the
        // same frame.
        if (c->Alive()) updateList_.push_back(Ref<Component>(c));
    }
    startQueue_.clear();
}

void Runtime::RunUpdates() {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i].Get();
        // Disabled components stay in the list and are passed over, so re-enabling needs no new
        // entry.
        if (c && c->IsActiveAndEnabled()) c->Update();
    }
}

void Runtime::FreeDestroyed() {
    std::erase_if(updateList_, [](const Ref<Component>& r) { return !r.Alive(); });
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Runtime::Frame(double unscaledDelta, const InputFrame& input) {
    ++frameCount_;
    // A step of 0.02 at time scale 0.5 advances game time by 0.01; at scale 0 game time stands
    // still while frames are still counted.
    double scaled = unscaledDelta * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    input_.BeginFrame(input);
    if (input.focusRegained) {
        if (focusHandler_) focusHandler_(true);
        applicationFocus_.Raise(true);
    }
    // Loads come before starts and updates, so a scene loaded here gets its first Start and Update
    // in this frame.
    RunPendingLoads();
    RunPendingStarts();
    RunUpdates();
    sequences_.Tick(time_, frameCount_);
    // A module made during a tick (a service created on first use) starts next frame; one removed
    // during a tick is skipped.
    tickingModules_.assign(modules_.begin(), modules_.end());
    for (auto& entry : tickingModules_)
        if (std::find(modules_.begin(), modules_.end(), entry) != modules_.end())
            entry.second->Tick(deltaTime_);
    // Last, because plain pointers taken during the frame may still refer to destroyed objects.
    FreeDestroyed();
}

}  // namespace engine
