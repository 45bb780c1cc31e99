#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/monkey/frame_input.h"

namespace monkey {

// Makes the random input of a messy child, one event at a time: fingers (up to ten at once) going
// down, moving, lifting and being cancelled at random points (on objects, anywhere, off the screen,
// in the overlay's corners), taps on random objects, drags, whole-hand presses of five or more
// fingers, the back key, screen size changes and waits. Each event appends the frames it needs to
// the plan; the fingers' state is followed as the plan will leave it.
class GestureMaker {
  public:
    static constexpr int kMaxFingers = 10;

    explicit GestureMaker(std::uint64_t seed);

    // Appends one random event to `plan` and describes it in `what`.
    void MakeEvent(std::deque<FrameInput>& plan, std::string& what);
    // Appends the frames that lift every finger still down.
    void LiftAll(std::deque<FrameInput>& plan);
    bool AnyFingerDown() const;

  private:
    struct Finger {
        bool down = false;
        engine::Vec2 at;
    };
    engine::Vec2 RandomPoint();
    engine::Vec2 TargetPoint();  // the centre of a random object that can be touched, or a random point
    int FreeFinger();
    int HeldFinger();
    FrameInput& NewFrame(std::deque<FrameInput>& plan);
    void Down(FrameInput& f, int finger, engine::Vec2 at);
    void Move(FrameInput& f, int finger, engine::Vec2 to);
    void Up(FrameInput& f, int finger);

    void Tap(std::deque<FrameInput>& plan, std::string& what);
    void Drag(std::deque<FrameInput>& plan, std::string& what);
    void WholeHand(std::deque<FrameInput>& plan, std::string& what);
    void FingersTogether(std::deque<FrameInput>& plan, std::string& what);
    void SingleFinger(std::deque<FrameInput>& plan, std::string& what);

    engine::Random rng_;
    std::array<Finger, kMaxFingers> fingers_{};
    std::vector<engine::Vec2> targets_;
};

}  // namespace monkey
