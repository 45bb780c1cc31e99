/*
 * Keeps the object tree consistent while nodes are switched, moved or searched. Each placed node
 * is owned by one list, its parent's children or its scene's roots, so moving it means passing its
 * unique_ptr between lists. Activation changes are recorded here first, and Runtime hears of them
 * only when the object is live and its effective state differs.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name)
    : transform(this), name_(std::move(name)), alive_(std::make_shared<bool>(true)) {}

SceneObject::~SceneObject() {
    *alive_ = false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before the object is live only its own flag is kept, with no callbacks.
    if (!live_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    bool now = active && parentActive;
    // Under an inactive parent the effective state stays false, so Runtime is not called.
    if (now == activeInHierarchy_) return;
    Runtime& rt = Runtime::Current();
    if (now)
        rt.OnObjectActivated(this);
    else
        rt.OnObjectDeactivated(this);
}

// Sets this node before its children, because each child reads its parent's fresh value.
void SceneObject::UpdateActiveInHierarchy() {
    activeInHierarchy_ = live_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->UpdateActiveInHierarchy();
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

// Takes one name per pass: "A/B" finds child A, then B under it. An empty path returns this
// object, and a missing name ends the walk with null.
SceneObject* SceneObject::FindDescendant(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = SiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts the list without this object: in A, B, C, moving A to 2 first leaves B, C
    // and then gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 worldPos = transform.Position();
    float worldRot = transform.Rotation();
    Vec3 worldScale = transform.LossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    if (parent) {
        scene_ = parent->scene_;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vec3 ps = parent ? parent->transform.LossyScale() : Vec3::One();
        // World scale 6 under parent scale 2 gives local 3; a zero parent axis keeps the world
        // value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Scene membership of the subtree follows the new parent.
    SetSceneOfSubtree(scene_);
    if (!live_) return;
    // The cached flag still reflects the old parent here.
    bool was = activeInHierarchy_;
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (was == now) return;
    if (now)
        Runtime::Current().OnObjectActivated(this);
    else
        Runtime::Current().OnObjectDeactivated(this);
}

void SceneObject::SetSceneOfSubtree(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneOfSubtree(scene);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (live_) Runtime::Current().OnComponentAttached(raw);
}

}  // namespace engine
