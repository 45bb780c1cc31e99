#pragma once

namespace engine {
class Runtime;
}

namespace game::demo {

// "Showcase": the engine's moving parts on one screen (sprites, a tween, a particle burst, a
// skeleton with two animations, a button that plays a sound and text).
void RegisterShowcaseScene(engine::Runtime& runtime);

}  // namespace game::demo
