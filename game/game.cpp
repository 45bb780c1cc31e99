#include "game/game.h"

#include "engine/core/runtime.h"
#include "game/demo/demo_scene.h"

namespace game {

std::string InstallGame(engine::Runtime& runtime) {
    demo::RegisterDemoScene(runtime);
    return "Demo";
}

}  // namespace game
