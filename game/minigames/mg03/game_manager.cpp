/*
 * Runs a sorting game in which accessories are dragged onto snails of the same colour.
 * PrepareNewRound spawns a round of items, and the snails too when none are left; a drag then ends
 * in ItemToVehicle for a match or in ItemToStartPosition for a miss. ItemPlaced dresses the snail
 * and, after the round's last item, leads back to PrepareNewRound. Two counters drive this:
 * numberOfDressUpItems counts down the rounds of a group, numberOfDressUpRounds the groups. The
 * children of SortItems and Snails are the record of what is still in play.
 */
#include "game/minigames/mg03/game_manager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg03/snail_spine_controller.h"
#include "game/minigames/mg03/sort_item_controller.h"
#include "game/minigames/mg03/sort_item_touch_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg03 {

namespace {

// Does nothing for an object without the touch component.
void SetTouchEnabled(engine::SceneObject* item, bool on) {
    if (auto* touch = item->GetComponent<SortItemTouchController>()) touch->SetEnabled(on);
}

// The accessory's skin on the snail: "hat3" for a hat of colour 2.
std::string SkinName(int kind, int colorId) {
    // The kind is used directly as the index, so the names must stay in the order of the item kind
    // numbers. Colours count from 0 but skins from 1.
    static constexpr std::array<const char*, kItemKindCount> kNames{"bag", "glasses", "hat", "scooter"};
    return kNames[static_cast<std::size_t>(kind)] + std::to_string(colorId + 1);
}

// Shared by ItemToVehicle and LandingPoint, so the point reported for a snail is the one where
// items really land.
constexpr engine::Vec3 kLandingOffset{0.0f, 1.5f, 0.0f};
constexpr engine::Vec3 kHintGoalOffset{1.0f, 1.2f, 0.0f};
constexpr float kHintStartDrop = -0.5f;

}  // namespace

void GameManager::Start() {
    numberOfDressUpItems = 3;
    numberOfDressUpRounds = MaxNumberOfDressUpRounds;
    PrepareNewRound();
}

// A group has four rounds: numberOfDressUpItems is 3, 2, 1 and 0 as each one spawns, and -1 once
// the last has. The next call then starts another group or ends the game. With a start value of 2
// groups, the first group ends at 2 and drops it to 1, and the second ends below 2 and completes.
void GameManager::PrepareNewRound() {
    if (numberOfDressUpItems < 0) {
        if (numberOfDressUpRounds < 2) {
            StartSequence(CompleteLater());
            return;
        }
        numberOfDressUpItems = 3;
        --numberOfDressUpRounds;
    }
    // Drawn only while the list is empty, so the rounds of a group keep the colours of the snails
    // already standing there.
    if (snailColors.empty()) snailColors = GenerateNewSnails();
    SpawnItemsToSort();
    --numberOfDressUpItems;
    ++roundsStarted_;
    // With no snails yet, the hint has to wait for SnailsLater, because NextPairing finds no goal
    // without them.
    if (!Snails || Snails->ChildCount() == 0)
        StartSequence(SnailsLater());
    else
        StartHint(true);  // each round of a group gets its idle hint too
}

engine::Sequence GameManager::SnailsLater() {
    co_await engine::Seconds(kSnailsDelay);
    SpawnSnails();
    StartHint(true);
}

engine::Sequence GameManager::CompleteLater() {
    co_await engine::Seconds(kCompleteDelay);
    MinigameComplete();
}

// Shuffles all colour numbers and keeps the first three, so they are distinct: 3, 0, 2, 1 becomes
// 3, 0, 2. This needs at least three colours; with fewer, resize would fill up with zeros and
// repeat a colour.
std::vector<int> GameManager::GenerateNewSnails() {
    std::vector<int> colors;
    for (int c = 0; c < DifferentSnailColors; ++c) colors.push_back(c);
    engine::Runtime::Current().Rng().OrderById(colors);
    colors.resize(3);
    return colors;
}

void GameManager::SpawnItemsToSort() {
    if (!SortItems || !SortItemPrefab) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<int> colors = snailColors;
    // Shuffles a copy, so snailColors keeps its order and the items do not line up with it.
    rt.Rng().OrderById(colors);
    // The counter is read before PrepareNewRound lowers it, so a group takes its kinds from index
    // 3 down to 0.
    const int kind = kDressUpOrder[static_cast<std::size_t>(std::clamp(numberOfDressUpItems, 0, 3))];
    for (std::size_t i = 0; i < kItemPositions.size() && i < colors.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(SortItemPrefab, SortItems);
        if (auto* item = obj->GetComponent<SortItemController>()) item->SetColor(colors[i], kind);
        obj->transform.SetLocalPosition(kItemPositions[i]);
        SetTouchEnabled(obj, false);
        obj->SetActive(false);
    }
    // Must equal the number of items spawned above: a larger value would keep the round from
    // ending, a smaller one would end it early.
    roundItemsToSortLeft = kItemsPerRound;
    // Walks all children of SortItems, which is right because ItemPlaced has moved the earlier
    // rounds' items out. Each child is scaled to zero before it is activated, so it does not show
    // at full size before its pop.
    for (int i = 0; i < SortItems->ChildCount(); ++i) {
        engine::SceneObject* child = SortItems->Child(i);
        child->transform.SetLocalScale(0.0f);
        child->SetActive(true);
        engine::Ref<engine::SceneObject> ref(child);
        shared::frame::PopIn(
            child, {1.0f, 1.0f, 1.0f},
            {.time = kPopTime, .delay = kPopStep * static_cast<float>(i), .sound = "spawnPop"})
            .OnComplete([ref] {
                // Touch comes on only after the pop has finished; the reference is checked because
                // the item may be gone by then.
                if (ref) SetTouchEnabled(ref.Get(), true);
            });
    }
}

void GameManager::SpawnSnails() {
    if (!Snails || !SnailPrefab) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<engine::Vec3> positions(kSnailPositions.begin(), kSnailPositions.end());
    rt.Rng().OrderById(positions);
    for (std::size_t i = 0; i < positions.size() && i < snailColors.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(SnailPrefab, Snails);
        obj->transform.SetLocalPosition(positions[i]);
        if (auto* snail = obj->GetComponent<SnailSpineController>()) snail->SetSnailColor(snailColors[i]);
        // The prefab's own scale is saved before it is set to zero, as it is the size the pop
        // grows back to.
        engine::Vec3 scale = obj->transform.LocalScale();
        obj->transform.SetLocalScale(0.0f);
        shared::frame::PopIn(obj, scale,
                             {.time = kPopTime,
                              .delay = kPopStep * static_cast<float>(i),
                              .sound = "elasticSpawn",
                              .smokeRise = kSmokeRise});
    }
}

bool GameManager::InDropArea(const SnailSpineController& snail, engine::Vec3 point) {
    auto* box = snail.Object().GetComponent<engine::BoxCollider2D>();
    if (!box) return false;
    // The closest point of a box to a point inside it is that point itself, so a distance near
    // zero means inside. The limit of 1e-10 is on the squared distance, about 0.00001 units; z is
    // left out, so depth does not matter.
    engine::Vec3 closest = box->Bounds().ClosestPoint(point);
    float dx = closest.x - point.x;
    float dy = closest.y - point.y;
    return dx * dx + dy * dy < 1e-10f;
}

// Returns each snail whose area holds the point, since areas may overlap and the caller looks for
// a matching colour among them.
std::vector<SnailSpineController*> GameManager::CheckCarsPositions(engine::Vec3 itemPosition) const {
    std::vector<SnailSpineController*> found;
    if (!Snails) return found;
    for (int i = 0; i < Snails->ChildCount(); ++i)
        if (auto* snail = Snails->Child(i)->GetComponent<SnailSpineController>())
            if (InDropArea(*snail, itemPosition)) found.push_back(snail);
    return found;
}

// Snaps an item as soon as it is dragged over its own snail, without waiting for the release.
// Snails of other colours are passed over here; a wrong choice counts only in
// ValidateItemsPosition.
void GameManager::OnMoveValidateItemsPosition(engine::SceneObject* item) {
    auto* sort = item->GetComponent<SortItemController>();
    if (!sort || !Snails) return;
    // Runs on every move of a drag: walks the column without collecting it.
    const engine::Vec3 p = item->transform.Position();
    for (int i = 0; i < Snails->ChildCount(); ++i) {
        auto* snail = Snails->Child(i)->GetComponent<SnailSpineController>();
        if (!snail || snail->ColorId() != sort->ColorId() || !InDropArea(*snail, p)) continue;
        // Switched off before the snap: taking the same item twice would lower
        // roundItemsToSortLeft twice.
        SetTouchEnabled(item, false);
        ItemToVehicle(item, snail);
        return;
    }
}

// Judges a release. Over no snail the item goes back quietly; over several, one match is enough
// even if a wrong snail comes first in the list; otherwise it is a wrong drop.
void GameManager::ValidateItemsPosition(engine::SceneObject* item, engine::Vec2 startPosition) {
    auto* sort = item->GetComponent<SortItemController>();
    std::vector<SnailSpineController*> snails = CheckCarsPositions(item->transform.Position());
    if (snails.empty()) {
        ItemToStartPosition(item, startPosition, 0.0f);
        StartHint(true);
        return;
    }
    for (SnailSpineController* snail : snails) {
        if (sort && snail->ColorId() == sort->ColorId()) {
            ItemToVehicle(item, snail);
            return;
        }
    }
    WrongDrop(item, startPosition);
}

void GameManager::WrongDrop(engine::SceneObject* item, engine::Vec2 startPosition) {
    if (!WrongHolderPrefab) {
        ItemToStartPosition(item, startPosition, 0.0f);
        StartHint(true);
        return;
    }
    engine::SceneObject* holder =
        shared::frame::ShakeInPlainHolder(WrongHolderPrefab, item, item->transform.Position());
    // From here the holder is what moves, with the item inside, and it waits for the shake before
    // jumping.
    ItemToStartPosition(holder, startPosition, kWrongShakeBeforeJump);
    StartHint(true);
}

void GameManager::ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition,
                                      float jumpDelay) {
    engine::Vec3 p = item->transform.Position();
    float dx = p.x - startPosition.x;
    float dy = p.y - startPosition.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    engine::Log::Info("Distance: " + std::to_string(distance));
    // A tenth of a second per unit, at most 0.4: a distance of 3 takes 0.3 s, and 4 or more takes
    // 0.4 s. The overshoot shrinks with distance instead: 2 at 2.5 units, 0.5 at 10.
    float jumpTime = std::clamp(distance * 0.1f, 0.0f, 0.4f);
    // A release right at the start has nothing to jump: no wave (the overshoot would divide by 0).
    float overshoot = distance > 1e-4f ? 5.0f / distance : 1.0f;
    engine::Ref<engine::SceneObject> ref(item);
    engine::Ref<GameManager> self(this);
    // The delay doubles as the sign that a holder is being moved, so kWrongShakeBeforeJump must
    // stay above zero or the item would not be taken out.
    const bool fromHolder = jumpDelay > 0.0f;
    // Completion always comes from the tween (never inside this call), so the releasing
    // controller has disabled itself before it is enabled again.
    engine::Tween::Move(item, {startPosition.x, startPosition.y, p.z}, jumpTime)
        .SetEase(engine::Ease::OutElastic)
        .SetOvershoot(overshoot)
        .SetDelay(jumpDelay)
        .OnComplete([ref, self, fromHolder] {
            if (!ref) return;
            engine::SceneObject* obj = ref.Get();
            // The shake may still be turning the holder: the item comes back upright.
            if (fromHolder) obj = shared::frame::TakeOutOfPlainHolder(obj, self ? self->SortItems : nullptr);
            if (!obj) return;
            // After a holder jump, obj is the item again, so its drawing order and touch are
            // restored on the item itself.
            if (auto* sort = obj->GetComponent<SortItemController>()) sort->ToFront(false);
            SetTouchEnabled(obj, true);
        });
}

void GameManager::ItemToVehicle(engine::SceneObject* item, SnailSpineController* vehicle) {
    // Counted at the snap, and the value travels with the tween. If two items are in flight, their
    // landings see 1 and 0, so just one of them starts the next round; reading the member on
    // landing could give 0 twice.
    const int left = --roundItemsToSortLeft;
    // Stops tweens still running on the item. It has to come before the two new ones, which it
    // would otherwise stop as well.
    engine::Tween::Kill(item);
    engine::Tween::Scale(item, 1.0f, 0.09f).SetEase(engine::Ease::OutSine);
    engine::Vec3 target = vehicle->GetTransform().Position() + kLandingOffset;
    engine::Ref<engine::SceneObject> itemRef(item);
    engine::Ref<SnailSpineController> snailRef(vehicle);
    engine::Ref<GameManager> self(this);
    engine::Tween::Move(item, target, 0.15f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([itemRef, snailRef, self, left] {
            if (self && itemRef && snailRef) self->ItemPlaced(itemRef.Get(), snailRef.Get(), left);
        });
}

void GameManager::ItemPlaced(engine::SceneObject* item, SnailSpineController* snail, int itemsLeft) {
    engine::SceneObject& snailObj = snail->Object();
    // Leaving SortItems takes the item out of the hint's choice and out of the next spawn loop, so
    // this must happen before PrepareNewRound.
    item->SetParent(snailObj.ChildCount() > 0 ? snailObj.Child(0) : &snailObj, true);
    engine::Vec3 p = item->transform.Position();
    shared::particles::CheerPlacement({p.x, p.y});
    snail->SetExcited();
    // The dragged object disappears because the snail now shows the accessory as a skin.
    item->SetActive(false);
    auto* sort = item->GetComponent<SortItemController>();
    const int kind = sort ? sort->ItemId() : kHat;
    const int color = sort ? sort->ColorId() : snail->ColorId();
    snail->AddSkin(SkinName(kind, color));
    if (kind == kBag) {
        // The bag sends its snail off. Detaching it empties Snails one by one, and once the third
        // has left, PrepareNewRound finds none and spawns a new set, unless the game is complete.
        snailObj.SetParent(nullptr, true);
        snail->DriveAway(kDriveTime);
        if (itemsLeft == 0) StartSequence(NextGroupLater());
        return;
    }
    if (itemsLeft == 0) PrepareNewRound();
}

engine::Sequence GameManager::NextGroupLater() {
    co_await engine::Seconds(kNextGroupDelay);
    PrepareNewRound();
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// Colours within a group are distinct, so the first match is the only one.
SnailSpineController* GameManager::SnailOfColor(int colorId) const {
    if (!Snails) return nullptr;
    for (int i = 0; i < Snails->ChildCount(); ++i)
        if (auto* snail = Snails->Child(i)->GetComponent<SnailSpineController>())
            if (snail->ColorId() == colorId) return snail;
    return nullptr;
}

// Looks at the first remaining item only, and gives nothing when that item has no snail of its
// colour, even if a later one has.
std::optional<GameManager::Pairing> GameManager::NextPairing() const {
    if (!Snails || !SortItems || Snails->ChildCount() == 0 || SortItems->ChildCount() == 0)
        return std::nullopt;
    auto* item = SortItems->Child(0)->GetComponent<SortItemController>();
    if (!item) return std::nullopt;
    SnailSpineController* snail = SnailOfColor(item->ColorId());
    if (!snail) return std::nullopt;
    return Pairing{item, snail};
}

// Lists the pairs for all remaining items, leaving out those whose snail is not there.
std::vector<GameManager::Pairing> GameManager::Pairings() const {
    std::vector<Pairing> out;
    if (!SortItems) return out;
    for (int i = 0; i < SortItems->ChildCount(); ++i) {
        auto* item = SortItems->Child(i)->GetComponent<SortItemController>();
        SnailSpineController* snail = item ? SnailOfColor(item->ColorId()) : nullptr;
        if (snail) out.push_back({item, snail});
    }
    return out;
}

engine::Vec3 GameManager::LandingPoint(const SnailSpineController& snail) {
    return snail.GetTransform().Position() + kLandingOffset;
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    std::optional<Pairing> next = NextPairing();
    if (!next) return std::nullopt;
    engine::Vec3 p = next->item->GetTransform().Position();
    engine::Vec3 g = next->snail->GetTransform().Position();
    // The start is shifted by half the hand's width and 0.5 down, the goal by 1 right and 1.2 up:
    // a snail at (4, 0) gives a goal of (5, 1.2).
    return shared::frame::HintMove{{p.x + hint_.HalfHandWidth(), p.y + kHintStartDrop, p.z},
                                   g + kHintGoalOffset};
}

// During a round numberOfDressUpItems is already lowered, so it reads 2 while the first round is
// being played.
void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, snailColors, roundItemsToSortLeft, numberOfDressUpItems,
                             numberOfDressUpRounds, roundsStarted_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg03
