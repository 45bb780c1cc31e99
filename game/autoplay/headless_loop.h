#pragma once

#include "engine/render/camera.h"
#include "game/autoplay/autoplay_driver.h"

namespace autoplay {

// Runs autoplay on a headless driver (anything with Down/Move/Up taking world points, Step and
// QuitRequested): each frame the autoplay's finger events are handed to the driver, then one frame
// runs. Returns the autoplay's exit status (0 when the frame limit or a quit ends the run first).
template <typename HeadlessDriver>
int PlayHeadless(HeadlessDriver& driver, AutoplayDriver& player, long long frameLimit) {
    for (long long frame = 0; frame < frameLimit && !player.Finished() && !driver.QuitRequested(); ++frame) {
        for (const TouchEvent& e : player.Tick()) {
            engine::Vec2 world = e.screen;
            if (engine::Camera* cam = engine::Camera::Main()) {
                engine::Vec3 w = cam->ScreenToWorldPoint({e.screen.x, e.screen.y, 0.0f});
                world = {w.x, w.y};
            }
            switch (e.kind) {
                case TouchEvent::Kind::Down:
                    driver.Down(e.finger, world);
                    break;
                case TouchEvent::Kind::Move:
                    driver.Move(e.finger, world);
                    break;
                case TouchEvent::Kind::Up:
                    driver.Up(e.finger, world);
                    break;
            }
        }
        driver.Step(1);
    }
    return player.Finished() ? player.ExitStatus() : 0;
}

}  // namespace autoplay
