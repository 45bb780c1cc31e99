/*
 * Runs the cupcake game as a chain of callbacks: StartRound brings up a customer, then the scoops,
 * then a cupcake with its toppings hidden, and from there the child's drags drive it.
 * currentCupcakeGoal is the shared state: its front is the next colour needed, a right scoop
 * removes it, and an empty list means the cupcake is ready to feed. After the meal KidOut leads
 * back to StartRound until no rounds are left. Tweens and waits outlast the call that starts them,
 * so their callbacks hold Ref handles and test them before use.
 */
#include "game/minigames/mg08/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg08/cupcake_controller.h"
#include "game/minigames/mg08/cupcake_touch_controller.h"
#include "game/minigames/mg08/dispenser_controller.h"
#include "game/minigames/mg08/kid_controller.h"
#include "game/minigames/mg08/topping_controller.h"
#include "game/minigames/mg08/topping_touch_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg08 {

namespace {

constexpr engine::Vec3 kHintItemOffset{1.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kHintKidOffset{2.5f, 0.0f, 0.0f};
constexpr float kStarsRise = 1.0f;
constexpr float kMouthDrop = 0.8f;
constexpr float kBelowScreen = 3.0f;

}  // namespace

void GameManager::OnSingletonAwake() {
    AdjustCameraSize();
    // The hint hand is taken to be the first child, and has to be known before the hint is bound
    // to it.
    if (Object().ChildCount() > 0) hintHand = Object().Child(0);
    BindHint(hintHand, [this] { return ChooseHintMove(); });
    roundsToPlay = MaxRoundsToPlay;
    PrepareGame();
    shared::frame::PlaySongAndShowHome();
}

void GameManager::PrepareGame() {
    // Reserved once, so that later rounds refill the same storage.
    kidList.reserve(kKidSkins);
    drawPool_.reserve(kKidSkins);
    currentCupcakeGoal.reserve(AllDifferentColors);
    skinsShown_.reserve(64);  // every kid of a long game
    GenerateNewKids(kidList);
    if (!kid) return;
    engine::Vec3 p = kid->GetTransform().Position();
    // Stored before the kid is moved out of view, because NextCustomer raises it back to this
    // height.
    kid->DefaultPosition = p;
    kid->Object().transform.SetPosition({p.x, p.y - kOutOfSight, 0.0f});
}

// Puts every skin id into the list once, in random order, so no skin repeats until the list is
// used up. The first of a new list can still equal the last of the old one.
void GameManager::GenerateNewKids(std::vector<int>& kids) {
    // The draws go into lists kept by the manager, so a new line of kids allocates nothing.
    drawPool_.clear();
    // Skin ids start at 1, unlike the topping colours, which start at 0.
    for (int i = 1; i <= kKidSkins; ++i) drawPool_.push_back(i);
    kids.clear();
    engine::Random& rng = engine::Runtime::Current().Rng();
    while (!drawPool_.empty()) kids.push_back(rng.DrawAndRemove(drawPool_));
}

// Shuffles all the colours and then drops some from the front until a random height is left. From
// 3, 0, 4, 1 with height 2 remain 4, 1: colour 4 goes on first, at the bottom. A colour is never
// in a cupcake twice, so one scoop per colour is enough.
void GameManager::GenerateGoalCupcake(std::vector<int>& colors) {
    colors.clear();
    for (int c = 0; c < AllDifferentColors; ++c) colors.push_back(c);
    engine::Random& rng = engine::Runtime::Current().Rng();
    rng.OrderById(colors);
    const int height = rng.Range(1, MaxCupcakeHeight + 1);
    while (static_cast<int>(colors.size()) > height) colors.erase(colors.begin());
}

void GameManager::StartRound() {
    if (roundsToPlay <= 0) {
        MinigameComplete();
        return;
    }
    // Counted down as a round begins: a start value of 3 gives three customers, and the fourth
    // call ends the game.
    --roundsToPlay;
    // Each step starts the next one from its callback, so nothing overlaps: customer, then scoops,
    // then cupcake.
    NextCustomer([this] { PrepareDispenser([this] { SpawnCupcake(); }); });
}

void GameManager::NextCustomer(engine::Callback<void()> callback) {
    if (kidList.empty()) GenerateNewKids(kidList);
    const int skin = kidList.front();
    kidList.erase(kidList.begin());
    skinsShown_.push_back(skin);
    GenerateGoalCupcake(currentCupcakeGoal);
    if (!kid) return;
    // Done while the kid is still below the view, so the change of skin is not seen.
    kid->SetKidSkin(skin);
    engine::Ref<GameManager> self(this);
    engine::Tween::MoveY(&kid->Object(), kid->DefaultPosition.y, kKidMoveTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, callback = std::move(callback)] {
            if (!self || !self->kid) return;
            // The bubble gets its cupcake before it opens. The scoops follow half a second later,
            // which leaves time to look at the order.
            self->kid->SetBubbleCupcake(self->currentCupcakeGoal);
            self->kid->ShowBubble(true);
            self->StartSequence(self->AfterSeconds(0.5f, callback));
        });
}

engine::Sequence GameManager::AfterSeconds(float seconds, engine::Callback<void()> action) {
    co_await engine::Seconds(seconds);
    if (action) action();
}

void GameManager::PrepareDispenser(engine::Callback<void()> callback) {
    // Without a dispenser the callback runs at once, so the round still goes on to the cupcake.
    if (!dispenser) {
        if (callback) callback();
        return;
    }
    dispenser->SetToppings(currentCupcakeGoal);
    dispenser->ShowAllScoops(std::move(callback));
}

CupcakeController* GameManager::Cupcake() const {
    engine::SceneObject* c = CurrentCupcake();
    return c ? c->GetComponent<CupcakeController>() : nullptr;
}

void GameManager::SpawnCupcake() {
    if (!cupcakePrefab) return;
    engine::Vec3 at = cupcakeSpawnPosition ? cupcakeSpawnPosition->transform.Position() : engine::Vec3{};
    engine::SceneObject* obj = engine::Runtime::Current().Instantiate(cupcakePrefab, at);
    // Starts at nothing and is popped to full size by the tween below.
    obj->transform.SetLocalScale(0.0f);
    SetCurrentCupcake(obj);
    if (auto* cupcake = obj->GetComponent<CupcakeController>()) {
        // All toppings are created now and hidden. They mark where the scoops have to fly, and
        // each right scoop reveals one of them.
        cupcake->SetToppings(currentCupcakeGoal);
        cupcake->HideToppings();
    }
    PlaySound("spawnWhoosh");
    engine::Ref<GameManager> self(this);
    // The dispenser's touch call and the hint wait for the end of the pop-in, when the cupcake has
    // its full size and place.
    engine::Tween::Scale(obj, 1.0f, 0.6f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (!self) return;
        if (self->dispenser) self->dispenser->EnableToppingsTouch();
        self->StartHint(true);
    });
}

// True when the item's centre lies in the target's box. The closest point of a box to a point
// inside it is that point itself, so the distance is zero; the limit allows about 0.00001 units of
// rounding. For a box from x -1 to 1, a centre at 0.4 passes and one at 1.5 is 0.5 away and fails.
// Depth is ignored, as dragged items may be drawn at another z. The item's collider centre is
// preferred to its position.
bool GameManager::CenterInsideBox(const engine::SceneObject& item, const engine::SceneObject& target) {
    auto* box = target.GetComponent<engine::BoxCollider2D>();
    auto* own = item.GetComponent<engine::Collider2D>();
    if (!box) return false;
    engine::Vec3 c = own ? own->Bounds().center : item.transform.Position();
    engine::Vec3 closest = box->Bounds().ClosestPoint(c);
    float dx = closest.x - c.x;
    float dy = closest.y - c.y;
    return dx * dx + dy * dy < 9.99999944e-11f;
}

void GameManager::OnMoveValidateScoopPosition(engine::SceneObject* item) {
    engine::SceneObject* cupcake = CurrentCupcake();
    if (!cupcake || !item || !CenterInsideBox(*item, *cupcake)) return;
    engine::Tween::Kill(item);
    // Switched off before the scoop is judged, so that a further move of the same drag cannot
    // judge it again.
    if (auto* touch = item->GetComponent<ToppingTouchController>()) touch->SetEnabled(false);
    auto* topping = item->GetComponent<ToppingController>();
    // Only the front colour counts. With 2, 0 still wanted, scoop 0 is wrong now and right once 2
    // has been accepted.
    if (topping && !currentCupcakeGoal.empty() && topping->TypeId() == currentCupcakeGoal.front()) {
        // Removed before the flight, so ToppingToCupcake can already tell from an empty list that
        // this is the last scoop.
        currentCupcakeGoal.erase(currentCupcakeGoal.begin());
        ToppingToCupcake(item);
    } else {
        WrongToppingToCupcake(item);
    }
}

void GameManager::ToppingToCupcake(engine::SceneObject* scoop) {
    CupcakeController* cupcake = Cupcake();
    const engine::Vec3 goal = cupcake ? cupcake->NextToppingPosition() : scoop->transform.Position();
    // The bubble closes as the last scoop takes off; feeding waits until it has landed.
    if (currentCupcakeGoal.empty() && kid) kid->ShowBubble(false);
    engine::Tween::Kill(scoop);
    engine::Ref<GameManager> self(this);
    engine::Ref<engine::SceneObject> scoopRef(scoop);
    engine::Ref<CupcakeController> cupcakeRef(cupcake);
    engine::Tween::Move(scoop, goal, kScoopFlight)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, scoopRef, cupcakeRef, goal] {
            PlaySound("itemPlacedOk");
            if (auto* stars = shared::particles::VfxBrightStars::Instance())
                stars->BurstStars({goal.x, goal.y + kStarsRise});
            // The scoop only plays the flight: on landing the cupcake's own hidden topping appears
            // in its place and the scoop is destroyed.
            if (cupcakeRef) cupcakeRef->ShowNextTopping();
            if (scoopRef) engine::Runtime::Current().Destroy(scoopRef.Get());
            if (!self) return;
            self->StartHint(true);
            if (self->currentCupcakeGoal.empty()) self->PrepareCupcakeToFeed();
        });
}

// The wrong scoop flies to the same spot as a right one, shakes there in a holder, falls out of
// view and rises again from its own spawn point. The goal list is left as it was.
void GameManager::WrongToppingToCupcake(engine::SceneObject* scoop) {
    CupcakeController* cupcake = Cupcake();
    const engine::Vec3 goal = cupcake ? cupcake->NextToppingPosition() : scoop->transform.Position();
    engine::Tween::Kill(scoop);
    engine::Ref<GameManager> self(this);
    engine::Ref<engine::SceneObject> scoopRef(scoop);
    engine::Tween::Move(scoop, goal, kScoopFlight)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, scoopRef] {
            if (!self || !scoopRef || !self->wrongHolderPrefab) return;
            engine::SceneObject* item = scoopRef.Get();
            // Read before the holder takes the scoop over, since FallDone needs the spawn point to
            // put it back.
            engine::SceneObject* spawn = item->Parent();
            engine::SceneObject* holder =
                shared::frame::ShakeInPlainHolder(self->wrongHolderPrefab, item, item->transform.Position());
            self->ToppingFall(holder, kWrongFallDelay, spawn);
        });
}

// fallDelay also tells what is falling: above zero, a holder with the scoop in it, which FallDone
// unpacks; zero, the bare scoop, still under its own parent.
void GameManager::ToppingFall(engine::SceneObject* topping, float fallDelay,
                              engine::SceneObject* previousParent) {
    if (!topping) return;
    StartSequence(FallLater(engine::Ref<engine::SceneObject>(topping), fallDelay,
                            engine::Ref<engine::SceneObject>(previousParent)));
}

engine::Sequence GameManager::FallLater(engine::Ref<engine::SceneObject> topping, float fallDelay,
                                        engine::Ref<engine::SceneObject> previousParent) {
    // One wait (a zero wait is the next frame): clang 14 crashes on a co_await in each branch.
    co_await engine::Seconds(fallDelay > 0.0f ? fallDelay : 0.0f);
    // The object may have been destroyed during the wait.
    if (!topping) co_return;
    engine::Camera* cam = engine::Camera::Main();
    // The lower edge of the view in world units, or -6 without a camera. From -6 the fall ends at
    // -9, with x and z unchanged.
    const float bottom = cam ? cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).y : -6.0f;
    engine::Vec3 p = topping->transform.Position();
    engine::Ref<GameManager> self(this);
    engine::SceneObject* parent = previousParent.Get();
    engine::Ref<engine::SceneObject> parentRef(parent);
    engine::Tween::Kill(topping.Get());
    engine::Tween::Move(topping.Get(), {p.x, bottom - kBelowScreen, p.z}, kFallTime)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, topping, fallDelay, parentRef] {
            if (self && topping) self->FallDone(topping.Get(), fallDelay, parentRef.Get());
        });
}

void GameManager::FallDone(engine::SceneObject* topping, float fallDelay,
                           engine::SceneObject* previousParent) {
    engine::SceneObject* scoop = topping;
    // The same test as the one made for the wait: only a delayed fall has a holder to take the
    // scoop out of.
    if (fallDelay > 0.0f && previousParent)
        scoop = shared::frame::TakeOutOfPlainHolder(topping, previousParent);
    if (!scoop) return;
    // Undoes the dragged look, so that the scoop is hidden inside the dispenser again before it
    // rises.
    if (auto* t = scoop->GetComponent<ToppingController>()) {
        t->EnableMask(true);
        t->ToFront(false);
    }
    scoop->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The shake may have left it turned or scaled.
    scoop->transform.SetLocalRotation(0.0f);
    scoop->transform.SetLocalScale(1.0f);
    // The parent is the spawn point, and its place among its siblings is the number ShowTopping
    // expects: 1 for the second spawn point.
    if (dispenser && scoop->Parent()) dispenser->ShowTopping(scoop->Parent()->SiblingIndex());
}

void GameManager::PrepareCupcakeToFeed() {
    if (engine::SceneObject* cupcake = CurrentCupcake())
        if (auto* touch = cupcake->GetComponent<CupcakeTouchController>()) touch->SetEnabled(true);
}

void GameManager::OnMoveValidateCupcakePosition(engine::SceneObject* item) {
    if (!item || !kid || !CenterInsideBox(*item, kid->Object())) return;
    // Switched off first, so that the rest of the drag cannot start the meal again.
    if (auto* touch = item->GetComponent<CupcakeTouchController>()) touch->SetEnabled(false);
    KidEatCupcake();
}

void GameManager::KidEatCupcake() {
    engine::SceneObject* cupcake = CurrentCupcake();
    if (!cupcake || !kid) return;
    // Fed once: the cupcake is no longer the one being filled.
    currentCupcake_ = {};
    kid->OpenMouth();
    PlaySound("kidEatCake");
    // Must come before the two tweens below, as it would stop them as well.
    engine::Tween::Kill(cupcake);
    engine::Tween::Scale(cupcake, 0.0f, kEatTime).SetEase(engine::Ease::InSine);
    engine::SceneObject* mouth = kid->GetMouth();
    engine::Vec3 m = mouth ? mouth->transform.Position() : kid->GetTransform().Position();
    engine::Ref<GameManager> self(this);
    engine::Ref<engine::SceneObject> cupcakeRef(cupcake);
    // Runs as long as the shrinking, so the cupcake is gone from sight when this tween ends and
    // destroys it. The target is 0.8 below the mouth, or below the kid's position if there is no
    // mouth object.
    engine::Tween::Move(cupcake, {m.x, m.y - kMouthDrop, m.z}, kEatTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, cupcakeRef] {
            if (cupcakeRef) engine::Runtime::Current().Destroy(cupcakeRef.Get());
            if (!self) return;
            ++self->customersServed_;
            if (self->kid) self->kid->Eat();
            self->StartSequence(self->AfterSeconds(kEatingWait, [self] {
                if (self) self->KidOut();
            }));
        });
}

void GameManager::KidOut() {
    if (!kid) {
        StartRound();
        return;
    }
    engine::Ref<GameManager> self(this);
    // Sinks by the distance PrepareGame used, so the next customer starts from the same place
    // below the view.
    shared::frame::SinkOut(&kid->Object(),
                           {.distance = kOutOfSight, .time = kKidMoveTime, .ease = engine::Ease::InOutSine})
        .OnComplete([self] {
            if (self) self->StartRound();
        });
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// None when the goal is complete, or while the dispenser has no scoop of the front colour.
engine::SceneObject* GameManager::WantedScoop() const {
    if (!dispenser || currentCupcakeGoal.empty()) return nullptr;
    return dispenser->GetDefinedTopping(currentCupcakeGoal.front());
}

// The centre of the box that CenterInsideBox tests, so an item centred here counts as dropped on
// the cupcake.
engine::Vec3 GameManager::CupcakeDropPoint() const {
    engine::SceneObject* c = CurrentCupcake();
    if (!c) return {};
    if (auto* box = c->GetComponent<engine::BoxCollider2D>()) return box->Bounds().center;
    return c->transform.Position();
}

engine::Vec3 GameManager::FeedingPoint() const {
    if (!kid) return {};
    if (auto* box = kid->Object().GetComponent<engine::BoxCollider2D>()) return box->Bounds().center;
    return kid->GetTransform().Position();
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    engine::SceneObject* cupcake = CurrentCupcake();
    if (!cupcake) return std::nullopt;
    // Nothing left to add: the hand goes from the cupcake to the kid. Otherwise it goes from the
    // wanted scoop to the cupcake.
    if (currentCupcakeGoal.empty())
        return shared::frame::HintMove{
            cupcake->transform.Position() + kHintItemOffset,
            (kid ? kid->GetTransform().Position() : engine::Vec3{}) + kHintKidOffset};
    // With the wanted scoop away (falling, or under a holder) there is nothing to point at: the
    // hand would stand in the middle of the screen, so the hint rests until the next right scoop.
    engine::SceneObject* scoop = WantedScoop();
    if (!scoop) return std::nullopt;
    return shared::frame::HintMove{scoop->transform.Position() + kHintItemOffset,
                                   cupcake->transform.Position() + kHintItemOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToPlay, kidList, currentCupcakeGoal, customersServed_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg08
