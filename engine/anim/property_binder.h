#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Writes one animatable float property of an object. Stepped properties (the active flag) read
// their curve as steps and take values >= 0.5 as "on".
struct PropertyBinder {
    std::function<void(SceneObject&, float)> set;
    bool stepped = false;
};

// Names of the animatable properties, shared by animator clips and timelines. Built in:
//   "position.x", "position.y", "position.z"   local position
//   "scale.x", "scale.y"                        local scale
//   "rotation"                                  local rotation, degrees about z
//   "color.r", "color.g", "color.b", "color.a"  the object's SpriteRenderer colour
//   "active"                                    the object's own active flag (stepped)
// Other modules add theirs, e.g. the interface registers "ui.alpha" for its images.
class PropertyBinders {
  public:
    // Adds or replaces a property. Registered binders live for the whole run.
    static void Register(const std::string& name, PropertyBinder binder);
    // nullptr when no property of that name is registered.
    static const PropertyBinder* Find(std::string_view name);
};

}  // namespace engine
