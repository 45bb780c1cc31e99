/*
 * Plays scripted finger events into a TouchTracker and compares what it reports, frame by frame,
 * as text. RunFrames keeps one tracker for a whole script and closes each frame with EndFrame, so
 * a line of the expected output depends on the frames before it: which fingers are held, which
 * numbers are taken and whether a lift is still waiting to be reported. A separate test asks the
 * tracker directly which keys are down.
 */
#include "backends/sdl/touch_tracker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sdlapp {
namespace {

// One finger event: 'd'own, 'm'ove, 'u'p, 'c'ancel, or 'C' (cancel every finger).
struct Event {
    char kind;
    std::int64_t finger;
    float x, y;
};

// There is no default label, so compilers that check enum switches can point out a phase added
// later.
std::string Phase(engine::TouchPhase p) {
    switch (p) {
        case engine::TouchPhase::Began:
            return "B";
        case engine::TouchPhase::Moved:
            return "M";
        case engine::TouchPhase::Stationary:
            return "S";
        case engine::TouchPhase::Ended:
            return "E";
        case engine::TouchPhase::Canceled:
            return "C";
    }
    return "?";
}

// Runs the frames and writes each frame's reports as "id:phase@x,y+dx,dy" joined by spaces.
std::vector<std::string> RunFrames(const std::vector<std::vector<Event>>& frames) {
    TouchTracker tracker;
    std::vector<std::string> out;
    std::vector<engine::Touch> touches;
    for (const auto& frame : frames) {
        for (const Event& e : frame) {
            // Every scripted finger sits on the same device, 7, so only the finger number tells
            // them apart.
            TouchTracker::Key key{7, e.finger};
            if (e.kind == 'd') tracker.Down(key, {e.x, e.y});
            if (e.kind == 'm') tracker.Move(key, {e.x, e.y});
            if (e.kind == 'u') tracker.Up(key, {e.x, e.y});
            if (e.kind == 'c') tracker.Cancel(key);
            if (e.kind == 'C') tracker.CancelAll();
        }
        touches.clear();
        tracker.EndFrame(touches);
        std::ostringstream s;
        // The stream position is above 0 only once a touch has been written, so spaces stand
        // between reports. Whole floats print without decimals, which is why 10.0f appears as
        // "10".
        for (const engine::Touch& t : touches)
            s << (s.tellp() > 0 ? " " : "") << t.fingerId << ":" << Phase(t.phase) << "@" << t.position.x
              << "," << t.position.y << "+" << t.deltaPosition.x << "," << t.deltaPosition.y;
        // A frame without touches adds an empty string, keeping one entry per frame.
        out.push_back(s.str());
    }
    return out;
}

struct Case {
    const char* name;
    // An empty inner list is a frame without events; it still reaches EndFrame and so can report
    // held or waiting fingers.
    std::vector<std::vector<Event>> frames;
    std::vector<std::string> expected;
};

// Steps are net per frame: from 10,10 through 11,10 to 14,12 is one Moved with +4,2. A press that
// only moves in its first frame is reported at its last place, but one that is also lifted there
// is reported where it went down, and the way to the lift becomes the next frame's step: 10,20 to
// 15,25 gives +5,5.
TEST(TouchTrackerTest, ReportsEachFingerOncePerFrame) {
    // Reports are listed by number, not by age: finger 400 goes down last but comes first as
    // number 0. Finger 300 gets 2 because 0 is still being reported as ended in that frame. The
    // coordinates in 'c' and 'C' events are unused, so a cancel shows the last known place.
    const Case cases[] = {
        {"tap inside one frame: the press in that frame, the lift in the next",
         {{{'d', 500, 10, 20}, {'m', 500, 12, 20}, {'u', 500, 15, 25}}, {}, {}},
         {"0:B@10,20+0,0", "0:E@15,25+5,5", ""}},
        {"a finger tapping again while its quick tap's lift waits gets a new number",
         {{
              {'d', 1, 1, 1},
              {'u', 1, 1, 1},
          },
          {{'d', 1, 2, 2}},
          {}},
         {"0:B@1,1+0,0", "0:E@1,1+0,0 1:B@2,2+0,0", "1:S@2,2+0,0"}},
        {"held finger is stationary, moves report their step, release ends it",
         {{{'d', 1, 10, 10}}, {}, {{'m', 1, 11, 10}, {'m', 1, 14, 12}}, {}, {{'u', 1, 14, 12}}, {}},
         {"0:B@10,10+0,0", "0:S@10,10+0,0", "0:M@14,12+4,2", "0:S@14,12+0,0", "0:E@14,12+0,0", ""}},
        {"a press that moves in its own frame is one Began at the last place",
         {{{'d', 1, 0, 0}, {'m', 1, 3, 4}}, {}},
         {"0:B@3,4+0,0", "0:S@3,4+0,0"}},
        {"moving away and back within a frame is stationary",
         {{{'d', 1, 5, 5}}, {{'m', 1, 9, 9}, {'m', 1, 5, 5}}},
         {"0:B@5,5+0,0", "0:S@5,5+0,0"}},
        {"numbers are the smallest free, reused from the frame after a release",
         {{{'d', 100, 1, 1}, {'d', 200, 2, 2}},
          {{'u', 100, 1, 1}, {'d', 300, 3, 3}},
          {{'d', 400, 4, 4}},
          {{'u', 200, 2, 2}, {'u', 300, 3, 3}, {'u', 400, 4, 4}},
          {{'d', 500, 5, 5}}},
         {"0:B@1,1+0,0 1:B@2,2+0,0", "0:E@1,1+0,0 1:S@2,2+0,0 2:B@3,3+0,0",
          "0:B@4,4+0,0 1:S@2,2+0,0 2:S@3,3+0,0", "0:E@4,4+0,0 1:E@2,2+0,0 2:E@3,3+0,0", "0:B@5,5+0,0"}},
        {"events of fingers that are not down are ignored; a second press is a move",
         {{{'m', 9, 1, 1}, {'u', 9, 1, 1}, {'c', 9, 0, 0}}, {{'d', 1, 1, 1}}, {{'d', 1, 2, 1}}},
         {"", "0:B@1,1+0,0", "0:M@2,1+1,0"}},
        {"cancel ends one finger, cancel-all ends the rest where they are",
         {{{'d', 1, 1, 1}, {'d', 2, 2, 2}, {'d', 3, 3, 3}},
          {{'c', 2, 0, 0}},
          {{'m', 3, 4, 3}, {'C', 0, 0, 0}},
          {}},
         {"0:B@1,1+0,0 1:B@2,2+0,0 2:B@3,3+0,0", "0:S@1,1+0,0 1:C@2,2+0,0 2:S@3,3+0,0",
          "0:C@1,1+0,0 2:C@4,3+1,0", ""}},
        {"the same finger pressed again right after its release gets a new number that frame",
         {{{'d', 1, 1, 1}}, {{'u', 1, 1, 1}, {'d', 1, 6, 6}}, {}},
         {"0:B@1,1+0,0", "0:E@1,1+0,0 1:B@6,6+0,0", "1:S@6,6+0,0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunFrames(c.frames), c.expected) << c.name;
}

TEST(TouchTrackerTest, KnowsWhichFingersAreDown) {
    TouchTracker t;
    TouchTracker::Key mouse{-2, 0}, finger{1, 0};
    t.Down(mouse, {1, 1});
    EXPECT_TRUE(t.IsDown(mouse));
    EXPECT_FALSE(t.IsDown(finger));  // same finger number on another device
    // The key stops being down at once, without waiting for EndFrame.
    t.Up(mouse, {1, 1});
    EXPECT_FALSE(t.IsDown(mouse));
}

}  // namespace
}  // namespace sdlapp
