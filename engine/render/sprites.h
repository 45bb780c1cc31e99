#pragma once

#include <string_view>

#include "engine/render/sprite_library.h"

namespace engine {

// The run's pictures, loaded from the asset folder's "atlas" on first use.
SpriteLibrary& Sprites();
// Shorthands: the sprite of that name, or nullptr (FindSprite logs a missing name once).
const Sprite* FindSprite(std::string_view name);
const Sprite* TryFindSprite(std::string_view name);

}  // namespace engine
