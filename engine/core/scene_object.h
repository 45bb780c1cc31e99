#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Runtime;

// A node of a scene: name, tag, own active flag, transform, ordered children and components.
// Objects are owned by their parent (roots by their scene). Destroying one marks its whole subtree
// dead at once and takes it out of its parent's child list at once; the memory is freed at the end
// of the frame, so plain pointers held inside the current call stay valid.
class SceneObject {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool Alive() const { return *alive_; }
    const Liveness& LivenessFlag() const { return alive_; }
    Scene* GetScene() const { return scene_; }

    Transform transform;

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    // Keeps the world placement by default; nullptr makes it a root of its scene.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    SceneObject* FindChild(std::string_view name) const;  // direct children only
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Slash-separated path of names from the scene root, e.g. "UiManager/LoadingPanel".
    SceneObject* FindDescendant(std::string_view path) const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->Alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (c->Alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Order of creation, used to break ties deterministically.
    std::uint64_t CreationIndex() const { return creationIndex_; }

  private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy();
    void SetSceneOfSubtree(Scene* scene);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is in a live scene
    bool live_ = false;               // false while a builder is still putting it together
    Liveness alive_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t creationIndex_ = 0;
};

}  // namespace engine

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
