/*
 * Holds one rig as JSON text, a loader for it and a short name for the error capture, shared by
 * the skeleton and animation tests. The tests spell out positions, clip lengths and colours worked
 * out from this text, so a changed number here changes what they must expect.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/skeletal/skeleton_data.h"
#include "tests/error_lines.h"

namespace engine::skeletal_test {

// A small rig: "arm" sits at (100, 0) turned 90° and stretched ×2 along its x; "hand" 50 out.
inline constexpr const char* kRig = R"({
  "skeleton": { "name": "rig" },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 100, "rotation": 90, "scaleX": 2 },
    { "name": "hand", "parent": "arm", "x": 50 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body" },
    { "name": "hat", "bone": "root", "attachment": "hat" },
    { "name": "eye", "bone": "root", "attachment": "glasses", "color": "#ff000080" }
  ],
  "skins": {
    "default": { "body": { "body": { "sprite": "cat-face", "width": 100, "height": 50 } } },
    "hat1": { "hat": { "hat": { "sprite": "top-hat", "y": 60, "width": 40, "height": 20 } } },
    "glasses1": { "eye": { "glasses": { "sprite": "glasses-grey", "color": "#00ff00", "width": 10, "height": 10 } } }
  },
  "animations": {
    "a": { "bones": { "root": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 10 } ] } },
           "events": [ { "time": 0.5, "name": "ping" } ] },
    "b": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": -90 } ] } } },
    "c": { "bones": { "root": { "translate": [ { "time": 0, "x": 0 }, { "time": 2, "x": 20 } ] } },
           "slots": { "hat": { "attachment": [ { "time": 0, "name": "hat" }, { "time": 1, "name": null } ] } } }
  }
})";

// Parses the text anew on each call, so a test gets data of its own. The second argument is a
// label for the source; the tests that parse faulty text look for it in the error log.
inline std::shared_ptr<SkeletonData> LoadRig() {
    return SkeletonData::Parse(kRig, "rig.json");
}

using ErrorCapture = testutil::ErrorLines;

}  // namespace engine::skeletal_test
