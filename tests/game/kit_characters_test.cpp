/*
 * Builds the shared bee, bunny, cat vehicle and kid characters from the real skeleton assets and
 * checks how their controllers drive track 0. Make turns one skeleton file into a one-object
 * scene, loads it and runs two frames, after which a test calls the controller and advances time
 * with Frames and Seconds. The last test needs no scene: it looks up animation, skin and slot
 * names directly in the loaded skeleton data.
 */
#include <gtest/gtest.h>

#include "engine/skeletal/skeleton_animation.h"
#include "game/shared/characters/spine_bee_controller.h"
#include "game/shared/characters/spine_bunny_controller.h"
#include "game/shared/characters/spine_cat_vehicle_controller.h"
#include "game/shared/characters/spine_kid_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::shared::spine_controllers;

class CharactersTest : public GameFixture {
  protected:
    // Skeletons are asked for by bare names such as "bee", so the asset folder has to be set
    // before a test body builds a character.
    CharactersTest() { engine::Platform::Get().assetPath = PLAYMAP_ASSET_DIR; }

    // A character on its own scene object, built as a scene builder does.
    template <typename T>
    T* Make(const char* skeletonFile) {
        // The builder captures this local by reference, so the scene may only be loaded while Make
        // is still running; LoadSceneNow runs the builder before it returns.
        T* made = nullptr;
        rt.RegisterScene(skeletonFile, [&](engine::Scene&) {
            engine::SceneObject* o = rt.CreateObject(skeletonFile);
            auto* sk = o->AddComponent<engine::SkeletonAnimation>();
            sk->SetSkeletonFile(skeletonFile);
            if (sk->Valid())
                sk->State()->SetAnimation(
                    0, std::is_same_v<T, SpineCatVehicleController> ? "engine_running" : "idle_blink", true);
            // The skeleton is assigned inside the builder, before the first frame, so the
            // controller finds it when it wakes.
            made = o->AddComponent<T>();
            made->skeletonAnimation = sk;
        });
        rt.LoadSceneNow(skeletonFile);
        Frames(2);
        return made;
    }
    // Reads whatever plays on track 0 at the time of the call, so an animation must be current
    // there, and the result changes as soon as another one is chosen.
    float CurrentDuration(SpineCharacter* c) {
        return c->skeletonAnimation->State()->GetCurrent(0)->AnimationDuration();
    }
};

}  // namespace

// For the bee, the bunny and the cat: the happy callback runs once, when the chosen happy
// animation ends, not on the idle loops that follow; a later call without a callback keeps the
// earlier one waiting for the new happy animation.
TEST_F(CharactersTest, HappyCallbackRunsOnceWhenItsAnimationCompletes) {
    for (const char* file : {"bee", "bunny", "cat_vehicle"}) {
        SpineCharacter* c = nullptr;
        std::function<void(std::function<void()>)> excite;
        if (std::string(file) == "bee") {
            auto* b = Make<SpineBeeController>(file);
            c = b;
            excite = [b](std::function<void()> f) { b->SetExcited(std::move(f)); };
        } else if (std::string(file) == "bunny") {
            auto* b = Make<SpineBunnyController>(file);
            c = b;
            excite = [b](std::function<void()> f) { b->SetExcited(std::move(f)); };
        } else {
            auto* b = Make<SpineCatVehicleController>(file);
            c = b;
            excite = [b](std::function<void()> f) { b->SetExcited(std::move(f)); };
        }
        int calls = 0;
        excite([&] { ++calls; });
        std::string first = c->ExcitedAnimationName();
        EXPECT_EQ(c->skeletonAnimation->State()->GetCurrent(0)->AnimationName(), first);
        excite(nullptr);  // the earlier callback stays, now waiting for the new animation
        std::string second = c->ExcitedAnimationName();
        EXPECT_TRUE(c->ExcitedCallbackWaiting());
        // Measured after the second call, because the two calls may choose happy animations of
        // different lengths. No frame has run since, so d * 0.5 is halfway and the next step of d
        // * 0.5 + 0.1 stops 0.1 s past the end.
        float d = CurrentDuration(c);
        Seconds(d * 0.5);
        EXPECT_EQ(calls, 0) << file;
        Seconds(d * 0.5 + 0.1);
        EXPECT_EQ(calls, 1) << file << " " << second;
        Seconds(6.0);  // the idle loops on
        EXPECT_EQ(calls, 1) << file;
        EXPECT_FALSE(c->ExcitedCallbackWaiting());
    }
}

// Built by hand because Make runs two frames, while SetKidSkin has to be tried before the first
// one. The builder starts no animation, so the "idle" found on track 0 comes from the controller.
TEST_F(CharactersTest, KidSkinShowsAtOnceWithIdleAtARandomPhase) {
    SpineKidController* kid = nullptr;
    rt.RegisterScene("K", [&](engine::Scene&) {
        engine::SceneObject* o = rt.CreateObject("Kid");
        auto* sk = o->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonFile("kid");
        kid = o->AddComponent<SpineKidController>();
        kid->skeletonAnimation = sk;
    });
    rt.LoadSceneNow("K");
    kid->SetKidSkin(2);  // before the first frame: initialises itself
    ASSERT_NE(kid->skeleton->GetSkin(), nullptr);
    EXPECT_EQ(kid->skeleton->GetSkin()->Name(), "kid2");
    Frames(1);
    engine::TrackEntry* e = kid->spineAnimationState->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), "idle");
}

TEST_F(CharactersTest, EveryAnimationAndSkinTheControllersNameExists) {
    struct Case {
        const char* file;
        std::vector<std::string> animations;
        std::vector<std::string> skins;
    };
    // Default-constructed without a scene object, just to read the name lists they hold; the kid's
    // lists are static and need no instance.
    SpineCatVehicleController catNames;
    SpineBeeController beeNames;
    SpineBunnyController bunnyNames;
    std::vector<std::string> catAnims = catNames.drivingAnimations;
    for (auto* list : {&catNames.itemInBackAnimations, &catNames.introAnimations})
        catAnims.insert(catAnims.end(), list->begin(), list->end());
    catAnims.push_back("engine_running");
    catAnims.push_back("hat");
    std::vector<std::string> kidAnims{"open_mouth", "eating"};
    for (auto* list : {&SpineKidController::idleAnimations, &SpineKidController::happyAnimations})
        kidAnims.insert(kidAnims.end(), list->begin(), list->end());
    std::vector<std::string> beeAnims = beeNames.happyAnimations;
    beeAnims.push_back("idle_blink");
    std::vector<std::string> bunnyAnims = bunnyNames.happyAnimations;
    bunnyAnims.push_back("idle_blink");
    for (const Case& c :
         {Case{"cat_vehicle", catAnims, {"hat6", "tractor2"}}, Case{"kid", kidAnims, {"kid1", "kid2"}},
          Case{"bee", beeAnims, {}}, Case{"bunny", bunnyAnims, {}}}) {
        auto data =
            engine::SkeletonData::Load(std::string(PLAYMAP_ASSET_DIR) + "/skeletons/" + c.file + ".json");
        // Stops here when a file does not load, as the lookups below dereference data; a missing
        // name is merely recorded, so one run reports all of them.
        ASSERT_TRUE(data) << c.file;
        for (const auto& a : c.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << c.file << " " << a;
        for (const auto& s : c.skins) EXPECT_NE(data->FindSkin(s), nullptr) << c.file << " " << s;
    }
    auto cat = engine::SkeletonData::Load(std::string(PLAYMAP_ASSET_DIR) + "/skeletons/cat_vehicle.json");
    for (const char* slot :
         {"birthday_car_BG", "birthday_box", "birthday_car_FG", "birthday_wheel2", "birthday_wheel"})
        EXPECT_NE(cat->FindSlot(slot), nullptr) << slot;
}
