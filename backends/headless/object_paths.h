#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime.h"

namespace headless {

// Paths are the scene name then object names joined by "/"; kept-alive objects are under
// "DontDestroy"; same-named siblings get "[i]" (0-based) after the name.
void ForEachObject(engine::Runtime& rt,
                   const std::function<void(engine::SceneObject&, const std::string&)>& fn);
engine::SceneObject* FindByPath(engine::Runtime& rt, const std::string& path);

}  // namespace headless
