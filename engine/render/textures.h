#pragma once

#include "engine/core/runtime.h"
#include "engine/render/texture_store.h"

namespace engine {

// The current runtime's texture store (every picture the frame draws from).
inline TextureStore& Textures() {
    return Runtime::Current().Service<TextureStore>();
}

}  // namespace engine
