/*
 * Turns random draws into touch input: MakeEvent picks a kind of event by weight, and the chosen
 * method appends the frames it needs to the end of the plan, in play order. Each action is written
 * into a frame together with a change to the finger table, so that table shows the fingers as they
 * will be once the whole plan has played. Aimed points come from the objects live in the scenes at
 * planning time, the others from spots on and around the screen. One seeded generator makes all
 * choices, so adding or reordering a draw changes what follows from the same seed.
 */
#include "game/monkey/gesture_maker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_element.h"

namespace monkey {

namespace {

// Screens a child's device may have, and a few a desktop window may be dragged to.
constexpr int kSizes[][2] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768},  {2048, 1536}, {800, 480},
                             {1334, 750}, {2960, 1440}, {960, 720},   {1600, 1000}, {640, 360}};

// A dead or inactive object ends the walk for its children too. Button rectangles are already in
// screen pixels, while collider bounds go through the camera, so without a camera only buttons are
// found. An object with both can be added twice, which doubles its chance of being picked.
void CollectTargets(engine::SceneObject* o, engine::Camera* cam, std::vector<engine::Vec2>& out) {
    if (!o->Alive() || !o->ActiveInHierarchy()) return;
    if (auto* b = o->GetComponent<engine::Button>(); b && b->IsActiveAndEnabled()) {
        if (auto* ui = o->GetComponent<engine::UiElement>()) out.push_back(ui->ScreenRect().Center());
    }
    if (auto* c = o->GetComponent<engine::Collider2D>(); c && c->IsActiveAndEnabled() && cam) {
        engine::Vec3 s = cam->WorldToScreenPoint(c->Bounds().center);
        out.push_back({s.x, s.y});
    }
    for (int i = 0; i < o->ChildCount(); ++i) CollectTargets(o->Child(i), cam, out);
}

}  // namespace

// Multiplying by an odd constant with wraparound keeps different seeds different, and the added
// offset gives seed 0 a non-zero start.
GestureMaker::GestureMaker(std::uint64_t seed) : rng_(seed * 0x9e3779b97f4a7c15ULL + 0x6d6f6e6b6579ULL) {
    targets_.reserve(256);
}

bool GestureMaker::AnyFingerDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; });
}

// Of 100 points, about 70 fall anywhere on the screen, 15 near a corner and 15 on or past an edge.
engine::Vec2 GestureMaker::RandomPoint() {
    engine::Runtime& rt = engine::Runtime::Current();
    const float w = static_cast<float>(rt.ScreenWidth()), h = static_cast<float>(rt.ScreenHeight());
    int kind = rng_.Range(0, 100);
    if (kind < 70) return {rng_.Range(0.0f, w), rng_.Range(0.0f, h)};
    if (kind < 85) {
        // The overlay's corners (home, back and parents buttons sit there).
        float inset = rng_.Range(0.0f, 110.0f);
        // One inset serves both axes: on a 1280x720 screen an inset of 40 at the top right gives
        // (1240, 680).
        return {rng_.Range(0, 2) ? inset : w - inset, rng_.Range(0, 2) ? inset : h - inset};
    }
    // Off the screen, or on its very edge.
    float x = rng_.Range(-200.0f, w + 200.0f), y = rng_.Range(-200.0f, h + 200.0f);
    // One axis is drawn again from the 200 pixel band beyond an edge, so at least one coordinate
    // is never inside the screen; the other keeps its first value.
    if (rng_.Range(0, 2))
        x = rng_.Range(0, 2) ? rng_.Range(-200.0f, 0.0f) : rng_.Range(w, w + 200.0f);
    else
        y = rng_.Range(0, 2) ? rng_.Range(-200.0f, 0.0f) : rng_.Range(h, h + 200.0f);
    return {x, y};
}

// A quarter of the calls skip the search, and a search that finds nothing also falls back to a
// random point. The list is rebuilt for each search because objects move, appear and vanish
// between events; the member only keeps its storage.
engine::Vec2 GestureMaker::TargetPoint() {
    if (rng_.Range(0, 100) < 25) return RandomPoint();
    targets_.clear();
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera* cam = engine::Camera::Main();
    for (auto& scene : rt.Scenes())
        for (auto& root : scene->Roots()) CollectTargets(root.get(), cam, targets_);
    if (targets_.empty()) return RandomPoint();
    engine::Vec2 p = targets_[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(targets_.size())))];
    return {p.x + rng_.Range(-15.0f, 15.0f), p.y + rng_.Range(-15.0f, 15.0f)};
}

// Picks evenly among the fingers the plan leaves up. Gives -1 when all ten are down, which callers
// must test before using it as an index.
int GestureMaker::FreeFinger() {
    int free[kMaxFingers], n = 0;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingers_[i].down) free[n++] = i;
    return n == 0 ? -1 : free[rng_.Range(0, n)];
}

int GestureMaker::HeldFinger() {
    int held[kMaxFingers], n = 0;
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].down) held[n++] = i;
    return n == 0 ? -1 : held[rng_.Range(0, n)];
}

// Appending to a deque keeps references to its other elements valid, so a caller may still write
// to an earlier frame after adding later ones. A vector would not allow that.
FrameInput& GestureMaker::NewFrame(std::deque<FrameInput>& plan) {
    plan.emplace_back();
    return plan.back();
}

void GestureMaker::Down(FrameInput& f, int finger, engine::Vec2 at) {
    fingers_[finger] = {true, at};
    f.fingers.push_back({FingerAction::Kind::Down, finger, at});
}

void GestureMaker::Move(FrameInput& f, int finger, engine::Vec2 to) {
    fingers_[finger].at = to;
    f.fingers.push_back({FingerAction::Kind::Move, finger, to});
}

void GestureMaker::Up(FrameInput& f, int finger) {
    fingers_[finger].down = false;
    f.fingers.push_back({FingerAction::Kind::Up, finger, fingers_[finger].at});
}

// All lifts share one frame. With no finger down nothing is appended, so the plan may still be
// empty afterwards.
void GestureMaker::LiftAll(std::deque<FrameInput>& plan) {
    if (!AnyFingerDown()) return;
    FrameInput& f = NewFrame(plan);
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].down) Up(f, i);
}

// Takes three to six frames: down, a move on the spot, up to three empty frames, then up. Other
// fingers stay as they are. With all ten down there is none to tap with, so they are lifted
// instead and `what` stays empty.
void GestureMaker::Tap(std::deque<FrameInput>& plan, std::string& what) {
    int finger = FreeFinger();
    if (finger < 0) return LiftAll(plan);
    engine::Vec2 at = TargetPoint();
    Down(NewFrame(plan), finger, at);
    int hold = rng_.Range(0, 4);
    Move(NewFrame(plan), finger, at);  // single-touch items pick up on a move
    for (int i = 0; i < hold; ++i) NewFrame(plan);
    Up(NewFrame(plan), finger);
    what = "tap of finger " + std::to_string(finger) + " at (" + std::to_string(static_cast<int>(at.x)) +
           ", " + std::to_string(static_cast<int>(at.y)) + ")";
}

void GestureMaker::Drag(std::deque<FrameInput>& plan, std::string& what) {
    int finger = FreeFinger();
    if (finger < 0) return LiftAll(plan);
    engine::Vec2 from = TargetPoint(), to = rng_.Range(0, 2) ? TargetPoint() : RandomPoint();
    Down(NewFrame(plan), finger, from);
    int steps = rng_.Range(4, 21);
    // Counting from 1 to `steps` makes the last move land on the end point: from x 100 to x 300 in
    // 4 steps gives 150, 200, 250, 300.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(NewFrame(plan), finger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    bool cancel = rng_.Range(0, 10) == 0;
    FrameInput& last = NewFrame(plan);
    if (cancel) {
        fingers_[finger].down = false;
        last.fingers.push_back({FingerAction::Kind::Cancel, finger, to});
    } else {
        Up(last, finger);
    }
    what = std::string(cancel ? "cancelled " : "") + "drag of finger " + std::to_string(finger) + " from (" +
           std::to_string(static_cast<int>(from.x)) + ", " + std::to_string(static_cast<int>(from.y)) +
           ") to (" + std::to_string(static_cast<int>(to.x)) + ", " + std::to_string(static_cast<int>(to.y)) +
           ")";
}

void GestureMaker::WholeHand(std::deque<FrameInput>& plan, std::string& what) {
    // Lifting first frees every finger, so the hand can use fingers 0 to count - 1 without putting
    // one down twice.
    LiftAll(plan);
    engine::Vec2 centre = TargetPoint();
    const int count = rng_.Range(5, kMaxFingers + 1);
    const float radius = rng_.Range(30.0f, 130.0f);
    FrameInput& down = NewFrame(plan);
    for (int i = 0; i < count; ++i)
        Down(down, i, {centre.x + rng_.Range(-radius, radius), centre.y + rng_.Range(-radius, radius)});
    const int hold = rng_.Range(2, 30);
    for (int k = 0; k < hold; ++k) {
        FrameInput& f = NewFrame(plan);
        if (rng_.Range(0, 3) == 0) {
            // The hand slides a little.
            float dx = rng_.Range(-25.0f, 25.0f), dy = rng_.Range(-25.0f, 25.0f);
            for (int i = 0; i < count; ++i) Move(f, i, {fingers_[i].at.x + dx, fingers_[i].at.y + dy});
        }
    }
    if (rng_.Range(0, 2)) {
        LiftAll(plan);
    } else {
        for (int i = 0; i < count; ++i) Up(NewFrame(plan), i);  // one finger after the other
    }
    what = "whole hand of " + std::to_string(count) + " fingers at (" +
           std::to_string(static_cast<int>(centre.x)) + ", " + std::to_string(static_cast<int>(centre.y)) +
           ")";
}

void GestureMaker::FingersTogether(std::deque<FrameInput>& plan, std::string& what) {
    // Two to four fingers tap different places in the same frames.
    FrameInput& down = NewFrame(plan);
    // `want` is 2 to 4, which is why `used` holds four. Down marks its finger as taken at once, so
    // the next FreeFinger call returns a different one. If fingers run out, `n` ends below `want`,
    // possibly at 0, and the frames carry fewer actions or none.
    int used[4], n = 0, want = rng_.Range(2, 5);
    for (int i = 0; i < want; ++i) {
        int finger = FreeFinger();
        if (finger < 0) break;
        Down(down, finger, TargetPoint());
        used[n++] = finger;
    }
    FrameInput& move = NewFrame(plan);
    for (int i = 0; i < n; ++i) Move(move, used[i], fingers_[used[i]].at);
    FrameInput& up = NewFrame(plan);
    for (int i = 0; i < n; ++i) Up(up, used[i]);
    what = std::to_string(n) + " fingers tapping together";
}

void GestureMaker::SingleFinger(std::deque<FrameInput>& plan, std::string& what) {
    // One finger event (down, move, up or cancel), sometimes shared by a second finger's in the
    // same frame.
    FrameInput& f = NewFrame(plan);
    for (int round = 0; round < 2; ++round) {
        int kind = rng_.Range(0, 100);
        int held = HeldFinger();
        // Keeps a frame to one action per finger: the second round could otherwise move or lift
        // the finger the first round has just put down.
        auto busy = [&](int finger) {
            for (const FingerAction& a : f.fingers)
                if (a.finger == finger) return true;
            return false;
        };
        // With no finger held the only choice is a down. Otherwise, of 100 draws, 30 are downs, 40
        // moves, 25 ups and 5 cancels.
        if (held < 0 || kind < 30) {
            int finger = FreeFinger();
            if (finger < 0 || busy(finger)) break;
            engine::Vec2 at = TargetPoint();
            Down(f, finger, at);
            what += (what.empty() ? "" : " ; ") + std::string("down ") + std::to_string(finger);
        } else if (busy(held)) {
            break;
        } else if (kind < 70) {
            engine::Vec2 to = rng_.Range(0, 4) == 0
                                  ? RandomPoint()
                                  : engine::Vec2{fingers_[held].at.x + rng_.Range(-120.0f, 120.0f),
                                                 fingers_[held].at.y + rng_.Range(-120.0f, 120.0f)};
            Move(f, held, to);
            what += (what.empty() ? "" : " ; ") + std::string("move ") + std::to_string(held);
        } else if (kind < 95) {
            Up(f, held);
            what += (what.empty() ? "" : " ; ") + std::string("up ") + std::to_string(held);
        } else {
            fingers_[held].down = false;
            f.fingers.push_back({FingerAction::Kind::Cancel, held, fingers_[held].at});
            what += (what.empty() ? "" : " ; ") + std::string("cancel ") + std::to_string(held);
        }
        if (rng_.Range(0, 100) >= 35) break;
    }
}

// The limits are running sums out of 1000: 200 taps, 80 drags, 30 whole hands, 30 taps together,
// 10 back keys, 8 screen sizes, 10 long waits and 112 short ones. The remaining 520 go to
// SingleFinger, so a new kind takes its share from there unless the limits are moved.
void GestureMaker::MakeEvent(std::deque<FrameInput>& plan, std::string& what) {
    what.clear();
    int kind = rng_.Range(0, 1000);
    if (kind < 200) return Tap(plan, what);
    if (kind < 280) return Drag(plan, what);
    if (kind < 310) return WholeHand(plan, what);
    if (kind < 340) return FingersTogether(plan, what);
    if (kind < 350) {
        NewFrame(plan).backKey = true;
        what = "back key";
        return;
    }
    if (kind < 358) {
        const auto& s = kSizes[rng_.Range(0, static_cast<int>(std::size(kSizes)))];
        FrameInput& f = NewFrame(plan);
        f.width = s[0];
        f.height = s[1];
        what = "screen size " + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        return;
    }
    if (kind < 368) {
        // A long wait, mostly with every finger lifted first (so items must come to rest).
        if (rng_.Range(0, 8) != 0) LiftAll(plan);
        // Longer than the 240 frames (4 s at 60 a second) that Invariants counts before its rest
        // check, so a wait without fingers is long enough to reach it.
        int frames = rng_.Range(250, 330);
        NewFrame(plan).repeat = frames;
        what = "wait of " + std::to_string(frames) + " frames";
        return;
    }
    if (kind < 480) {
        int frames = rng_.Range(1, 8);
        NewFrame(plan).repeat = frames;
        what = "wait of " + std::to_string(frames) + " frames";
        return;
    }
    SingleFinger(plan, what);
}

}  // namespace monkey
