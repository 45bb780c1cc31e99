/*
 * Runs the laundry game as a chain in which each step is started by the end of the one before. The
 * last bin's pop brings the first wave of clothes, each landing lowers numberOfItemsToSort, and
 * zero asks PrepareSortItems for another wave or, with sortSteps used up, a new round. From the
 * second round on, the old bins sink and are destroyed before new ones are built. Two public entry
 * points take the drag's input, one on each move and one on release, and both compare colour ids.
 * Tween callbacks may fire after their objects are gone, so they hold Refs and test them first.
 */
#include "game/minigames/mg04/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/describe.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg04/bin_controller.h"
#include "game/minigames/mg04/bin_item_controller.h"
#include "game/minigames/mg04/bin_item_touch_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg04 {

namespace {

// Does nothing for an object without the touch controller, so callers need no test of their own.
void SetTouchEnabled(engine::SceneObject* item, bool on) {
    if (auto* touch = item->GetComponent<BinItemTouchController>()) touch->SetEnabled(on);
}

constexpr float kHintStartDrop = -0.8f;
constexpr engine::Vec3 kHintGoalOffset{1.5f, 2.0f, 0.0f};
constexpr float kBinSettle = 0.1f;
// Longer than kFlyTime, so the bin under a piece taken in mid-drag begins to settle only after the
// piece has risen off it.
constexpr float kAcceptSettleDelay = 0.4f;
constexpr float kReturnTime = 0.3f;
constexpr float kFlyTime = 0.3f;
constexpr float kLandedScale = 0.7f;
constexpr float kSinkTime = 0.5f;
constexpr float kSinkDelay = 0.8f;
// Added once per bin index: three bins start to sink after 0.8, 1.0 and 1.2 seconds.
constexpr float kSinkStep = 0.2f;
constexpr float kAfterCleaning = 0.4f;

}  // namespace

void GameManager::Start() {
    roundsToPlay = ROUNDS_TO_PLAY;
    StartRound();
}

// Counts the round off as it starts, so roundsToPlay is the number still to come. From 3 it goes
// to 2, 1 and 0 over three calls, and the fourth call finds 0 and completes the game.
void GameManager::StartRound() {
    if (roundsToPlay <= 0) {
        // The last round's bins stay where they are under the winning screen.
        CompleteOnce();
        return;
    }
    sortSteps = SORT_STEPS;
    --roundsToPlay;
    ++roundsStarted_;
    // Only the first round finds the container empty. Later rounds must clear the old bins first,
    // and CleanBins then leads to PrepareBins by itself.
    if (!bins || bins->ChildCount() == 0)
        PrepareBins();
    else
        CleanBins();
}

void GameManager::PrepareBins() {
    if (!bins || !binPrefab) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<int> colors;
    for (int c = 0; c < DifferentColors; ++c) colors.push_back(c);
    // All six colour ids are shuffled and the loop takes the first three, so no two bins share a
    // colour. With {4, 0, 5, 1, 3, 2} the bins get 4, 0 and 5 from left to right.
    rt.Rng().OrderById(colors);
    engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < kBinX.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(binPrefab, bins);
        obj->transform.SetLocalPosition({kBinX[i], 0.0f, 0.0f});
        auto* bin = obj->GetComponent<BinController>();
        if (bin) bin->SetColor(colors[i]);
        // The full size has to be read before the scale is set to zero, because it is what the pop
        // grows back to.
        const engine::Vec3 scale = bin ? bin->DefaultScale() : obj->transform.LocalScale();
        obj->transform.SetLocalScale(0.0f);
        // The whoosh and the puff come with the pop; their timer is the manager's, not the bin's own
        // tween, so a swell cancelling the bin's tweens leaves it alone, and it ends with the scene.
        auto pop = shared::frame::PopIn(obj, scale,
                                        {.time = kPopTime,
                                         .delay = static_cast<float>(i + 1) * kPopStep,
                                         .sound = "spawnWhoosh",
                                         .smokeRise = kSmokeRise,
                                         .soundHost = &Object()});
        // The last bin has the longest delay, 3 x 0.2 = 0.6 seconds, so its pop is the one that
        // may start the clothes.
        if (i + 1 == kBinX.size())
            pop.OnComplete([self] {
                if (self) self->PrepareSortItems();
            });
    }
}

// Needs at least one child in bins, which StartRound has checked: the callback of the last child
// is what carries the game on. The landed clothes are children of the bins and go down with them.
void GameManager::CleanBins() {
    const int n = bins->ChildCount();
    engine::Ref<GameManager> self(this);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* bin = bins->Child(i);
        engine::Ref<engine::SceneObject> ref(bin);
        const float delay = kSinkDelay + kSinkStep * static_cast<float>(i);
        const bool last = i == n - 1;
        // Ends any swell or settle still running on the bin. It must come before SinkOut, or it
        // would end the sinking tween as well.
        engine::Tween::Kill(bin);
        // As with the pop, the whoosh's timer is the manager's, so that a swell leaves it be.
        shared::frame::SinkOut(bin, {.distance = kSinkDepth,
                                     .time = kSinkTime,
                                     .delay = delay,
                                     .sound = "whooshOut",
                                     .soundHost = &Object()})
            .OnComplete([ref, self, last] {
                // The bin is destroyed first and the sequence runs on the manager, so the wait
                // does not depend on an object that has just gone.
                if (ref) engine::Runtime::Current().Destroy(ref.Get());
                if (last && self) self->StartSequence(self->AfterCleaning());
            });
    }
}

engine::Sequence GameManager::AfterCleaning() {
    co_await engine::Seconds(kAfterCleaning);
    PrepareBins();
}

// Reached after the bins have popped in and again whenever a wave is used up. sortSteps goes 3, 2,
// 1, 0 over three waves, and the fourth call starts the next round instead.
void GameManager::PrepareSortItems() {
    if (sortSteps <= 0) {
        StartRound();
        return;
    }
    SpawnWave();
    --sortSteps;
}

void GameManager::SpawnWave() {
    if (!itemsToSort || !binItemPrefab || !bins) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<float> slots(kSlotX.begin(), kSlotX.end());
    // Shuffles the places and not the colours: piece i keeps the colour of bin i but hangs at a
    // random x. With {5, -5, 0} the piece for the left bin hangs on the right.
    rt.Rng().OrderById(slots);
    engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(binItemPrefab, itemsToSort);
        if (auto* item = obj->GetComponent<BinItemController>()) {
            auto* bin = static_cast<int>(i) < bins->ChildCount()
                            ? bins->Child(static_cast<int>(i))->GetComponent<BinController>()
                            : nullptr;
            // Each piece takes its colour from the bin with the same index, so every bin gets one
            // piece of the wave. Colour 0 stands in when there is no such bin.
            item->SetItem(bin ? bin->ColorId() : 0);
        }
        obj->transform.SetLocalPosition({slots[i], 0.0f, 0.0f});
        // Stays off until the pop ends, so a half-grown piece cannot be picked up while its scale
        // is still being tweened.
        SetTouchEnabled(obj, false);
        const engine::Vec3 scale = obj->transform.LocalScale();
        obj->transform.SetLocalScale(0.0f);
        engine::Ref<engine::SceneObject> ref(obj);
        shared::frame::PopIn(obj, scale,
                             {.time = kPopTime,
                              .delay = static_cast<float>(i + 1) * kPopStep,
                              .sound = "spawnPop",
                              .soundHost = &Object()})
            .OnComplete([ref, self] {
                if (ref) SetTouchEnabled(ref.Get(), true);
                // Runs after each of the three pops, so the hint is started afresh until the last
                // piece has arrived.
                if (self) self->StartHint(true);
            });
    }
    numberOfItemsToSort = static_cast<int>(slots.size());
    ++wavesSpawned_;
}

// A point inside a box is its own closest point, so the two agree only there, with 1e-5 allowed
// for rounding. If the box ends at x = 2 and the point is at 2.5, the difference is 0.5 and the
// answer is false. z is left out, since a held piece is drawn at another depth.
bool GameManager::InsideBin(const engine::SceneObject* bin, engine::Vec3 point) {
    auto* box = bin ? bin->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!box) return false;
    const engine::Vec3 closest = box->Bounds().ClosestPoint(point);
    return std::abs(closest.x - point.x) <= 1e-5f && std::abs(closest.y - point.y) <= 1e-5f;
}

engine::Vec3 GameManager::LandingPoint(const BinController& bin) {
    return bin.GetTransform().Position() + kInBin;
}

// The id is a child index in bins, and a negative one means no bin. A wrong colour has no effect
// here: the piece stays in the hand, and only the release turns it away.
void GameManager::OnMoveValidateItemsPosition(engine::SceneObject* item, int insideMachineId) {
    if (!bins || insideMachineId < 0 || insideMachineId >= bins->ChildCount()) return;
    auto* piece = item->GetComponent<BinItemController>();
    engine::SceneObject* binObj = bins->Child(insideMachineId);
    auto* bin = binObj->GetComponent<BinController>();
    if (!piece || !bin || bin->ColorId() != piece->ColorId()) return;
    // Taken at once, before the finger lifts.
    SetTouchEnabled(item, false);
    ItemToBin(item, bin);
    engine::Tween::Scale(binObj, bin->DefaultScale(), kBinSettle).SetDelay(kAcceptSettleDelay);
}

// A release has three outcomes: off the bins the piece glides home, on its own colour it flies in,
// and on another colour it goes through WrongDrop and glides home from the callback. In the last
// two cases the swollen bin is also brought back to its size.
void GameManager::ValidateItemsPosition(engine::SceneObject* item, engine::Vec2 startPosition,
                                        int insideWashingMachineId) {
    const bool onBin = bins && insideWashingMachineId >= 0 && insideWashingMachineId < bins->ChildCount();
    if (!onBin) {
        ItemToStartPosition(item, startPosition);
        StartHint(true);
        return;
    }
    engine::SceneObject* binObj = bins->Child(insideWashingMachineId);
    auto* bin = binObj->GetComponent<BinController>();
    auto* piece = item->GetComponent<BinItemController>();
    if (bin && piece && bin->ColorId() == piece->ColorId()) {
        ItemToBin(item, bin);
    } else {
        engine::Ref<engine::SceneObject> ref(item);
        engine::Ref<GameManager> self(this);
        shared::frame::WrongDrop(wrongHolderComponentPrefab, item, [ref, self, startPosition] {
            if (ref && self) self->ItemToStartPosition(ref.Get(), startPosition);
        });
    }
    // A swell may still be running on the bin, and two scale tweens would pull it to different
    // sizes.
    engine::Tween::Kill(binObj);
    engine::Tween::Scale(binObj, bin ? bin->DefaultScale() : binObj->transform.LocalScale(), kBinSettle);
    StartHint(true);
}

void GameManager::ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition) {
    engine::Tween::Kill(item);
    // The shake may leave the piece a little turned: it comes back upright.
    item->transform.SetLocalRotation(0.0f);
    // Only x and y were stored at pick-up, so the piece keeps its present depth on the way back.
    const float z = item->transform.Position().z;
    engine::Ref<engine::SceneObject> ref(item);
    // The arrival always comes from the tween, after the releasing controller disabled itself.
    engine::Tween::Move(item, {startPosition.x, startPosition.y, z}, kReturnTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref] {
            if (!ref) return;
            SetTouchEnabled(ref.Get(), true);
            if (auto* piece = ref->GetComponent<BinItemController>()) piece->ToFront(false);
        });
}

// Flies the piece in two legs of 0.3 seconds: first to a point above the bin, then down into it
// while shrinking to 0.7. The piece is counted only at the end of the second leg.
void GameManager::ItemToBin(engine::SceneObject* item, BinController* bin) {
    engine::Tween::Kill(item);
    // On its way the piece passes over the line: it must not catch the touch meant for another.
    if (auto* box = item->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    const engine::Vec3 p = item->transform.Position();
    shared::particles::CheerPlacement({p.x, p.y});
    // Both legs use this one reading of the bin's place, so the bin is expected to stand still for
    // the 0.6 seconds of flight.
    const engine::Vec3 binPos = bin->GetTransform().Position();
    engine::Ref<engine::SceneObject> ref(item);
    engine::Ref<engine::SceneObject> binRef(&bin->Object());
    engine::Ref<GameManager> self(this);
    engine::Tween::Move(item, binPos + kAboveBin, kFlyTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([ref, binRef, self, binPos] {
            if (!ref) return;
            engine::SceneObject* obj = ref.Get();
            // Lowered only when the piece is above the bin: order 2 lies between the bin's back
            // (1) and front (3), so it then drops behind the front wall.
            if (auto* piece = obj->GetComponent<BinItemController>())
                if (piece->spriteRenderer) piece->spriteRenderer->sortingOrder = kLandedOrder;
            engine::Tween::Scale(obj, {kLandedScale, kLandedScale, 1.0f}, kFlyTime)
                .SetEase(engine::Ease::InSine);
            engine::Tween::Move(obj, binPos + kInBin, kFlyTime)
                .SetEase(engine::Ease::InOutSine)
                .OnStart([] { PlaySound("whooshOut"); })
                .OnComplete([ref, binRef, self] {
                    if (ref && self) self->ItemLanded(ref.Get(), binRef.Get());
                });
        });
}

// The piece is counted even if its bin has gone, or the wave could never end. Moving it to the bin
// also takes it out of itemsToSort, so the hint goes on to the next piece.
void GameManager::ItemLanded(engine::SceneObject* item, engine::SceneObject* bin) {
    --numberOfItemsToSort;
    if (bin) item->SetParent(bin, true);
    if (numberOfItemsToSort <= 0) PrepareSortItems();
}

BinController* GameManager::BinOfColor(int colorId) const {
    if (!bins) return nullptr;
    for (int i = 0; i < bins->ChildCount(); ++i)
        if (auto* bin = bins->Child(i)->GetComponent<BinController>())
            if (bin->ColorId() == colorId) return bin;
    return nullptr;
}

// Gives nothing when no piece is left, when the first child is not a piece, or when no bin has its
// colour.
std::optional<GameManager::Pairing> GameManager::NextPairing() const {
    if (!itemsToSort || itemsToSort->ChildCount() == 0) return std::nullopt;
    auto* item = itemsToSort->Child(0)->GetComponent<BinItemController>();
    BinController* bin = item ? BinOfColor(item->ColorId()) : nullptr;
    if (!bin) return std::nullopt;
    return Pairing{item, bin};
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    std::optional<Pairing> next = NextPairing();
    if (!next) return std::nullopt;
    const engine::Vec3 p = next->item->GetTransform().Position();
    // The start is moved right by half the hand's width and down by 0.8. The goal is taken from
    // the bin's origin: a bin at (6, -4.7) gives (7.5, -2.7).
    return shared::frame::HintMove{{p.x + hint_.HalfHandWidth(), p.y + kHintStartDrop, p.z},
                                   next->bin->GetTransform().Position() + kHintGoalOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToPlay, sortSteps, numberOfItemsToSort, roundsStarted_,
                             wavesSpawned_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg04
