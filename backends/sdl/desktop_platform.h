#pragma once

#include "backends/sdl/window_app.h"

namespace sdlapp {

// Fills the current runtime's Platform for the desktop window: the data folder (the option, or
// SDL's per-user folder) with its settings file, the asset folder, links through the desktop, the
// font, the app's identity. `quit` is left to the caller.
void SetUpDesktopPlatform(const WindowOptions& options);

}  // namespace sdlapp
