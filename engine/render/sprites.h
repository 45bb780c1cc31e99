#pragma once

#include <string_view>

#include "engine/render/sprite_library.h"

namespace engine {

// The run's pictures, loaded from the asset folder's "atlas" on first use. From then on every
// scene load hands the loaded scenes to the library (so it frees and fetches pages by scene), and
// a load counts as done only once the pages the scenes need have arrived.
SpriteLibrary& Sprites();
// Shorthands: the sprite of that name, or nullptr (FindSprite logs a missing name once).
const Sprite* FindSprite(std::string_view name);
const Sprite* TryFindSprite(std::string_view name);
// From now on pages are decoded on a loading thread (the window backend asks for it; headless
// decodes at once, so its runs stay deterministic and loads finish in the frame they run).
void LoadPicturesInBackground();
// Whether pictures (and clips) load on a thread of their own in this run.
bool LoadingPicturesInBackground();

}  // namespace engine
