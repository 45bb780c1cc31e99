/*
 * Returns the first living root whose name matches exactly, or null if none does.
 */
#include "engine/core/scene.h"

#include "engine/core/scene_object.h"

namespace engine {

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Alive() && r->Name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
