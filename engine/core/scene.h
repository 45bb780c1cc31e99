/*
 * Holds one scene's name and owns its root objects. Runtime and SceneObject edit the root list
 * directly as friends, while other code gets read-only access to it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects in order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject* FindRoot(const std::string& name) const;
    bool Persistent() const { return persistent_; }

  private:
    friend class Runtime;
    friend class SceneObject;
    std::string name_;
    // List order is the sibling order of roots, and removing an entry without moving it out
    // destroys that object.
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool persistent_ = false;
};

}  // namespace engine
