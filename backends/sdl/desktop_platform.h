#pragma once

#include "backends/sdl/window_app.h"

namespace sdlapp {

// Fills the current runtime's Platform for the desktop window: the system's file calls, the data
// folder (the option, or "<XDG data home>/<identifier>", first filled from the earlier builds'
// folder when it is new) with its settings file, the asset folder, links through the desktop, the
// font, notifications through notify-send, the app's identity. `quit` is left to the caller.
void SetUpDesktopPlatform(const WindowOptions& options);

}  // namespace sdlapp
