// Every skeleton file the game ships loads and carries the names the game logic asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/skeletal/animation_state.h"
#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_data.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// PLAYMAP_SOURCE_DIR has to name the folder that holds assets/skeletons, with or without a
// trailing separator, since operator/ adds one only where it is missing.
fs::path SkeletonDir() {
    return fs::path(PLAYMAP_SOURCE_DIR) / "assets" / "skeletons";
}

// Both ends count: ("happy", 1, 3) gives happy1, happy2 and happy3. If from is greater than to,
// the list is empty.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Flattens the lists in the order given and keeps duplicates, so a row can mix literal names with
// the output of Numbered.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// "color{c}_friend{k}": five colours of three kinds.
std::vector<std::string> SkyFriendSkins() {
    std::vector<std::string> skins;
    // 5 × 3 = 15 names, from color1_friend1 to color5_friend3, with the kind changing fastest.
    for (int c = 1; c <= 5; ++c)
        for (int k = 1; k <= 3; ++k)
            skins.push_back("color" + std::to_string(c) + "_friend" + std::to_string(k));
    return skins;
}

// What one file must offer. An empty list asks for nothing of that sort, as the loops over it then
// do not run.
struct Required {
    // Relative to SkeletonDir().
    const char* file;
    std::vector<std::string> animations;
    std::vector<std::string> skins;
    std::vector<std::string> slots;
};

// One row for each shipped file: the test that walks the folder compares its file count with the
// number of rows, so a new skeleton needs a row here even if its lists stay empty. The names are
// looked up as spelled, so "confeti_jump" and "baloon_stick3" have to match the assets letter for
// letter.
std::vector<Required> RequiredNames() {
    return {
        {"mascot_cat.json", {"wave", "idle", "animation", "pop"}, {}, {}},
        {"start_balloon.json", {"splash_idle", "menu_pop"}, {}, {}},
        {"bee.json", {"idle_blink", "happy_1", "happy_2"}, {}, {}},
        {"bunny.json", Join({{"idle_blink"}, Numbered("happy", 1, 5)}), {"hat8", "dress7"}, {}},
        {"kid.json",
         {"idle", "idle2", "present_excited", "confeti_jump", "open_mouth", "eating"},
         Numbered("kid", 1, 18),
         {}},
        {"cat_vehicle.json",
         Join({{"engine_running", "driving", "driving2", "submarine_driving", "hat", "baloon_stick3", "comb",
                "safety_belt", "sneeze"},
               Numbered("happy", 1, 4)}),
         Join({Numbered("aeroplane", 1, 5), {"bus", "hat6", "tractor2"}}),
         {"birthday_car_BG", "birthday_box", "birthday_car_FG", "birthday_wheel2", "birthday_wheel"}},
        {"snail.json",
         {"idle_blink", "happy1", "happy2", "driving"},
         Join({Numbered("snail", 1, 5), Numbered("hat", 1, 5), Numbered("glasses", 1, 5),
               Numbered("scooter", 1, 5), Numbered("bag", 1, 5)}),
         {}},
        {"sky_friend.json", {"happy", "idle_blink"}, SkyFriendSkins(), {}},
        {"decorative_cat.json", Join({{"idle_blink"}, Numbered("happy", 1, 5)}), {"dress2", "hat4"}, {}},
        {"dress_up_animal.json",
         Join({{"idle_blink", "wave"}, Numbered("happy", 1, 5)}),
         {"dress1", "tourist_hat", "tourist_glasses", "tourist_necklace", "tourist_center", "tourist_shoes",
          "diver_hat", "diver_glasses", "diver_necklace", "diver_center", "diver_shoes", "athlete_hat",
          "athlete_glasses", "athlete_necklace", "athlete_center", "athlete_shoes"},
         {"hat", "glasses", "necklace", "dress", "shoe_left", "shoe_right"}},
    };
}

TEST(SkeletonAssetsTest, EveryFileLoadsWithTheNamesTheGameUses) {
    for (const Required& req : RequiredNames()) {
        // Adds the file name to a failure reported inside the loop, which would otherwise show
        // only the shared source line.
        SCOPED_TRACE(req.file);
        auto data = SkeletonData::Load((SkeletonDir() / req.file).string());
        // data is dereferenced below, so a failed load has to stop the test here; the rows after
        // it are then not checked.
        ASSERT_NE(data, nullptr);
        for (const std::string& a : req.animations) {
            const Animation* anim = data->FindAnimation(a);
            ASSERT_NE(anim, nullptr) << a;
            // Being found is not enough: a clip of length 0 fails too.
            EXPECT_GT(anim->duration, 0.0f) << a;
        }
        for (const std::string& s : req.skins) {
            const Skin* skin = data->FindSkin(s);
            ASSERT_NE(skin, nullptr) << s;
            // A skin that exists by name but holds no attachments would leave the character
            // unchanged, so it counts as a fault.
            EXPECT_FALSE(skin->Empty()) << s;
        }
        for (const std::string& s : req.slots) EXPECT_NE(data->FindSlot(s), nullptr) << s;
        // The logic builds these itself; a file must not bring them.
        EXPECT_FALSE(data->HasSkin("combinedSkin"));
        // FindSkin logs an error for an absent name, and absence is the wanted result here.
        EXPECT_FALSE(data->HasSkin("bothSkins"));
        // The default skin alone shows a body.
        Skeleton skeleton(data);
        // No SetSkin, Update or Apply comes before this, so the size is that of the freshly built
        // skeleton.
        Rect bounds = skeleton.Bounds();
        EXPECT_GT(bounds.width, 50.0f);
        EXPECT_GT(bounds.height, 50.0f);
    }
}

TEST(SkeletonAssetsTest, EveryShippedFileLoadsAndEveryAnimationPlays) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(SkeletonDir())) {
        // Other files in the folder are neither loaded nor counted.
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        auto data = SkeletonData::Load(entry.path().string());
        ASSERT_NE(data, nullptr);
        Skeleton skeleton(data);
        AnimationState state(data);
        for (const auto& anim : data->animations) {
            // Passes the clip itself, so no name lookup is involved. Each call replaces the clip
            // before it on the same state and skeleton.
            state.SetAnimation(0, anim.get(), false);
            for (int i = 0; i < 10; ++i) {
                // Ten steps of an eighth make 1.25 lengths, so rounding in the sum cannot leave
                // the clip short of its end. A 2 s clip gets steps of 0.25 s and 2.5 s in all.
                state.Update(anim->duration / 8.0f);
                state.Apply(skeleton);
            }
            EXPECT_TRUE(state.GetCurrent(0)->IsComplete()) << anim->name;
        }
        // Every named skin resolves to pictures over the default skin.
        for (const auto& skin : data->skins) {
            skeleton.SetSkin(skin.get());
            // The clips played above may have left slots without a picture, as menu_pop does, so
            // the slots go back to their set-up attachments, now resolved through the new skin.
            skeleton.SetSlotsToSetupPose();
            EXPECT_GT(skeleton.Bounds().width, 0.0f) << skin->Name();
        }
    }
    // Catches a file without a row as well as a row without a file.
    EXPECT_EQ(files, static_cast<int>(RequiredNames().size()));
}

TEST(SkeletonAssetsTest, StartBalloonIsWholeWhileIdleAndGoneAfterThePop) {
    auto data = SkeletonData::Load((SkeletonDir() / "start_balloon.json").string());
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "menu_pop", false);
    // 5 s has to outlast the clip; a non-looping entry then holds its last pose, in which nothing
    // is shown.
    state.Update(5.0f);
    state.Apply(skeleton);
    for (const Slot& slot : skeleton.slots) EXPECT_EQ(slot.attachment, nullptr) << slot.Name();
    // The skeleton is not reset in between, so playing the idle clip has to bring back the balloon
    // that the pop took away.
    state.SetAnimation(0, "splash_idle", true);
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_NE(skeleton.FindSlot("balloon")->attachment, nullptr);
    EXPECT_EQ(skeleton.FindSlot("burst")->attachment, nullptr);
}

}  // namespace
}  // namespace engine
