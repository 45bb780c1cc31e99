#pragma once

#include "engine/core/runtime.h"
#include "engine/render/texture_store.h"

namespace engine {

// The texture store of the current runtime.
inline TextureStore& Textures() {
    return Runtime::Current().Service<TextureStore>();
}

}  // namespace engine
