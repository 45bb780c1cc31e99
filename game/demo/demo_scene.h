#pragma once

namespace engine {
class Runtime;
}

namespace game::demo {

// A small scene that keeps the program runnable while the game's own scenes are built:
// a camera and a few objects that move in timed sequences.
void RegisterDemoScene(engine::Runtime& runtime);

}  // namespace game::demo
