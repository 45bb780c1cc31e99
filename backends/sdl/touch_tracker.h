#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input.h"

namespace sdlapp {

// Turns finger events, keyed by the device's own finger ids, into the engine's per-frame touch
// reports. Fingers get small numbers 0, 1, 2 ... (the smallest free one; a number is free again
// from the frame after its finger lifted). Every finger that is down is reported once per frame
// (Stationary when it did not move), except that a press and a release within one frame are both
// reported, the press first. Plain C++ so that it can be tested without a window.
class TouchTracker {
  public:
    struct Key {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const Key&) const = default;
    };

    TouchTracker() { slots_.reserve(16); }

    void Down(Key key, engine::Vec2 position) {
        if (Find(key)) {  // a second press of a finger already down: just a move
            Move(key, position);
            return;
        }
        Slot& s = FreeSlot();
        s = Slot{};
        s.key = key;
        s.inUse = true;
        s.began = true;
        s.position = s.downPosition = s.reported = position;
    }
    void Move(Key key, engine::Vec2 position) {
        if (Slot* s = Find(key)) {
            s->position = position;
            s->moved = true;
        }
    }
    void Up(Key key, engine::Vec2 position) { Finish(key, position, engine::TouchPhase::Ended); }
    void Cancel(Key key) {
        if (Slot* s = Find(key)) Finish(key, s->position, engine::TouchPhase::Canceled);
    }
    void CancelAll() {
        for (Slot& s : slots_)
            if (s.inUse && !s.ended) Finish(s.key, s.position, engine::TouchPhase::Canceled);
    }
    bool IsDown(Key key) const {
        for (const Slot& s : slots_)
            if (s.inUse && !s.ended && s.key == key) return true;
        return false;
    }

    // Appends this frame's reports to `out` in finger order and frees the numbers of lifted fingers.
    void EndFrame(std::vector<engine::Touch>& out) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.inUse) continue;
            int id = static_cast<int>(i);
            if (s.began && s.ended) {
                // Pressed and lifted between two frames (a quick click, a touchpad's tap): the press
                // now, the lift in the next frame, so a reader of one touch a frame sees both.
                out.push_back({id, s.downPosition, {}, engine::TouchPhase::Began});
                s.reported = s.downPosition;
                s.began = s.moved = false;
                continue;
            } else if (s.began) {
                out.push_back({id, s.position, {}, engine::TouchPhase::Began});
            } else if (s.ended) {
                out.push_back({id, s.position, s.position - s.reported, s.endPhase});
            } else if (s.moved && s.position != s.reported) {
                out.push_back({id, s.position, s.position - s.reported, engine::TouchPhase::Moved});
            } else {
                out.push_back({id, s.position, {}, engine::TouchPhase::Stationary});
            }
            s.reported = s.position;
            s.began = s.moved = false;
            if (s.ended) s.inUse = false;
        }
    }

  private:
    struct Slot {
        Key key;
        bool inUse = false;  // down, or lifted this frame and not yet reported
        bool began = false;
        bool moved = false;
        bool ended = false;
        engine::TouchPhase endPhase = engine::TouchPhase::Ended;
        engine::Vec2 position;
        engine::Vec2 downPosition;
        engine::Vec2 reported;  // position in the previous report
    };

    Slot* Find(Key key) {
        for (Slot& s : slots_)
            if (s.inUse && !s.ended && s.key == key) return &s;
        return nullptr;
    }
    Slot& FreeSlot() {
        for (Slot& s : slots_)
            if (!s.inUse) return s;
        slots_.emplace_back();
        return slots_.back();
    }
    void Finish(Key key, engine::Vec2 position, engine::TouchPhase phase) {
        Slot* s = Find(key);
        if (!s) return;
        s->position = position;
        s->ended = true;
        s->endPhase = phase;
    }

    std::vector<Slot> slots_;  // index = finger number
};

}  // namespace sdlapp
