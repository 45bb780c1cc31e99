#pragma once

#include <string>
#include <vector>

// What the page (and the browser test) can read of the running game: Module.playmapStatus holds
// the current scene, the times of the first splash frame and of the map, the autoplay's completed
// minigames and its end; Module.probe() returns the screen places of the things to touch.
namespace webstatus {

// The scene changer's current scene ("" while a scene is loading).
const std::string& CurrentScene();
void AfterFrame();
void AutoplayCompleted(const std::vector<std::string>& completed);
void AutoplayFinished(int status);

}  // namespace webstatus
