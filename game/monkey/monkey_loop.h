#pragma once

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/monkey/monkey.h"

namespace monkey {

// Runs the monkey on a headless driver (anything with Down/Move/Up/Cancel taking world points,
// BackKey, Step, Runtime and QuitRequested): before each frame the monkey's input is handed to the
// driver, then the frame runs, then the monkey checks it. Returns the monkey's exit status.
template <typename HeadlessDriver>
int RunMonkey(HeadlessDriver& driver, Monkey& monkey) {
    while (!monkey.Finished() && !driver.QuitRequested()) {
        const FrameInput& in = monkey.Tick();
        if (in.width > 0 && in.height > 0) driver.Runtime().SetScreenSize(in.width, in.height);
        for (const FingerAction& a : in.fingers) {
            engine::Vec2 world = a.screen;
            if (engine::Camera* cam = engine::Camera::Main()) {
                engine::Vec3 w = cam->ScreenToWorldPoint({a.screen.x, a.screen.y, 0.0f});
                world = {w.x, w.y};
            }
            switch (a.kind) {
                case FingerAction::Kind::Down:
                    driver.Down(a.finger, world);
                    break;
                case FingerAction::Kind::Move:
                    driver.Move(a.finger, world);
                    break;
                case FingerAction::Kind::Up:
                    driver.Up(a.finger, world);
                    break;
                case FingerAction::Kind::Cancel:
                    driver.Cancel(a.finger);
                    break;
            }
        }
        if (in.backKey) driver.BackKey();
        driver.Step(1);
        monkey.Checked();
    }
    return monkey.ExitStatus();
}

}  // namespace monkey
