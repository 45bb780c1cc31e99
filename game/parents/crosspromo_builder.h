#pragma once

namespace engine {
class SceneObject;
}
class CrosspromoPanelComponent;

// The cross-promotion button at the top centre of the overlay's canvas (hidden above the edge
// until shown), with the default configuration.
CrosspromoPanelComponent* BuildCrosspromo(engine::SceneObject& canvas);
