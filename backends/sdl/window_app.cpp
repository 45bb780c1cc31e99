#include "backends/sdl/window_app.h"

#include <cstdio>

namespace sdlapp {

int RunWindow(const WindowOptions&, const std::function<std::string(engine::Runtime&)>&) {
    std::fprintf(stderr, "playmap: the window backend is not built yet; use --headless\n");
    return 1;
}

}  // namespace sdlapp
