#pragma once

#include "engine/core/runtime.h"
#include "engine/render/texture_store.h"

namespace engine {

// The run's pictures (atlases, text, video frames).
inline TextureStore& Textures() {
    return Runtime::Current().Service<TextureStore>();
}

}  // namespace engine
