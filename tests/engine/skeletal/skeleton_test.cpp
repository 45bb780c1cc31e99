/*
 * Checks the skeleton without an AnimationState: bone transforms, bounds, skins, name lookups,
 * parse errors, key curves and the quads sent to a draw list. The tests start from the shared rig,
 * or from a few lines of JSON where a fault or a curve is the point. Bone fields are local values
 * that UpdateWorldTransform turns into world ones, while slots find their attachments through the
 * chosen skin with the default skin beneath it. The drawer test takes the same skeleton on to
 * pixel positions, texture coordinates and colours.
 */
#include "engine/skeletal/skeleton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/skeletal/skeleton_drawer.h"
#include "skeletal_test_data.h"

namespace engine {
namespace {

using skeletal_test::ErrorCapture;
using skeletal_test::LoadRig;

// Compares with a tolerance, since a quarter turn goes through float sine and cosine and lands
// close to, not on, the round numbers.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(SkeletonTest, WorldTransformFollowsParentRotationAndScale) {
    auto data = LoadRig();
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    // hand: 50 along the arm's x, stretched ×2, turned 90°, moved to (100, 0).
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {100.0f, 100.0f});
    // A vector takes the scale and the turn but not the offset: (1, 0) is stretched to (2, 0) and
    // turned to (0, 2).
    ExpectNear(skeleton.FindBone("hand")->world.ApplyVector({1, 0}), {0.0f, 2.0f});
    skeleton.FindBone("root")->rotation = 90.0f;
    skeleton.x = 10.0f;
    // Changed local fields reach the world transforms read below through this call.
    skeleton.UpdateWorldTransform();
    // The turned root carries (100, 0) to (0, 100), and the skeleton's own x adds 10.
    ExpectNear(skeleton.FindBone("arm")->WorldPosition(), {10.0f, 100.0f});
    // The hand was at (100, 100); a quarter turn gives (-100, 100), and adding 10 gives x = -90.
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {-90.0f, 100.0f});
}

TEST(SkeletonTest, BoundsAreKnownBeforeAnythingIsDrawn) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.Bounds(), (Rect{-50, -25, 100, 50}));  // the default skin's body alone
    ASSERT_TRUE(skeleton.SetSkin("hat1"));
    // The hat is centred on y 60 and 20 high, so the box now runs from -25 to 70, which is 95. Its
    // width of 40 lies within the body's 100.
    EXPECT_EQ(skeleton.Bounds(), (Rect{-50, -25, 100, 95}));  // the hat reaches y 70
    skeleton.FindSlot("hat")->SetColor(Color::Clear());
    EXPECT_EQ(skeleton.Bounds(), (Rect{-50, -25, 100, 50}));  // an invisible slot does not count
    skeleton.FindBone("root")->scaleX = 2.0f;
    // No UpdateWorldTransform precedes this, so Bounds has to take in the new scale by itself.
    EXPECT_EQ(skeleton.Bounds(), (Rect{-100, -25, 200, 50}));
}

TEST(SkeletonTest, SkinsCombineClearAndSetByName) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    auto shown = [&](const char* slot) { return skeleton.FindSlot(slot)->attachment != nullptr; };
    EXPECT_TRUE(shown("body"));
    // The rig names attachments for the hat and eye slots, but the default skin has a picture for
    // the body alone, so these two stay empty.
    EXPECT_FALSE(shown("hat"));
    EXPECT_FALSE(shown("eye"));

    Skin combined("combinedSkin");
    combined.AddSkin(data->FindSkin("hat1"));
    combined.AddSkin(data->FindSkin("glasses1"));
    skeleton.SetSkin(&combined);
    skeleton.SetSlotsToSetupPose();
    // Neither skin added to the combined one has a body; it comes from the default skin
    // underneath.
    EXPECT_TRUE(shown("body"));
    EXPECT_TRUE(shown("hat"));
    EXPECT_TRUE(shown("eye"));
    EXPECT_EQ(skeleton.FindSlot("eye")->attachment->sprite, "glasses-grey");

    combined.Clear();
    combined.AddSkin(data->FindSkin("glasses1"));
    // The same pointer as before but with new contents, so SetSkin must resolve the slots again
    // and not stop at an equal address. Here it is enough without SetSlotsToSetupPose.
    skeleton.SetSkin(&combined);
    EXPECT_TRUE(shown("body"));
    EXPECT_FALSE(shown("hat"));
    EXPECT_TRUE(shown("eye"));

    EXPECT_TRUE(skeleton.SetSkin("hat1"));
    EXPECT_TRUE(shown("hat"));
    EXPECT_FALSE(shown("eye"));
    // With no skin chosen the default one still applies, so the body stays while the hat goes.
    skeleton.SetSkin(nullptr);
    EXPECT_FALSE(shown("hat"));
    EXPECT_TRUE(shown("body"));
}

TEST(SkeletonTest, UnknownNamesLogTheNameAndChangeNothing) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    skeleton.SetSkin("hat1");
    ErrorCapture errors;
    EXPECT_FALSE(skeleton.SetSkin("kid99"));
    EXPECT_TRUE(errors.Mentions("kid99"));
    // A failed SetSkin leaves the earlier skin in place and does not fall back to the default.
    EXPECT_EQ(skeleton.GetSkin(), data->FindSkin("hat1"));
    EXPECT_EQ(data->FindSkin("nope_skin"), nullptr);
    EXPECT_EQ(data->FindAnimation("nope_anim"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("nope_slot"), nullptr);
    EXPECT_EQ(data->FindSlot("nope_slot"), nullptr);
    // The slot exists and the attachment does not, so the error must name the attachment.
    EXPECT_FALSE(skeleton.SetAttachment("hat", "nope_attachment"));
    for (const char* name : {"nope_skin", "nope_anim", "nope_slot", "nope_attachment"})
        EXPECT_TRUE(errors.Mentions(name)) << name;
}

TEST(SkeletonTest, BadFilesFailWithTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each text breaks one rule, and the second string is a part of the message expected for it.
    // For the cut-off JSON the test asks just for the file label.
    const Case cases[] = {
        {"[1, 2", "bad.json"},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "unknown bone \"b\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "unknown bone \"x\""},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "unknown slot \"s\""},
        {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0}]}}}}})",
         "not in time order"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12"}]})",
         "bad colour"},
    };
    for (const Case& c : cases) {
        // Each case gets its own capture, set up before Parse so that it is there when the error
        // is logged.
        ErrorCapture errors;
        EXPECT_EQ(SkeletonData::Parse(c.json, "bad.json"), nullptr) << c.json;
        EXPECT_TRUE(errors.Mentions(c.fault)) << c.json;
    }
}

TEST(SkeletonTest, CurvesShapeTheInterpolation) {
    auto data = SkeletonData::Parse(R"({"bones": [{"name": "r"}], "animations": {"m": {"bones": {"r": {
        "translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 10, "curve": "ease"},
                      {"time": 2, "x": 20}],
        "scale": [{"time": 0, "x": 1, "y": 1, "curve": [0, 0, 1, 1]}, {"time": 2, "x": 3, "y": 2}]}}}}})",
                                    "curves.json");
    ASSERT_NE(data, nullptr);
    const Animation* m = data->FindAnimation("m");
    // The length is the time of the last key, here 2 for both timelines.
    EXPECT_FLOAT_EQ(m->duration, 2.0f);
    Skeleton skeleton(data);
    struct Sample {
        float time, x, scaleX;
    };
    // At 0.9 s the stepped key still holds x at 0 while the scale, whose curve is a straight line,
    // is 1 + 2 × 0.45 = 1.9. At 1.5 s the ease is at its midpoint, halfway from 10 to 20. At 2.5
    // s, past the last key, the end values hold.
    for (Sample s : {Sample{0.9f, 0.0f, 1.9f}, Sample{1.5f, 15.0f, 2.5f}, Sample{2.5f, 20.0f, 3.0f}}) {
        m->Apply(skeleton, s.time, 1.0f);
        EXPECT_NEAR(skeleton.bones[0].x, s.x, 1e-3f) << s.time;
        EXPECT_NEAR(skeleton.bones[0].scaleX, s.scaleX, 1e-3f) << s.time;
    }
    m->Apply(skeleton, 1.25f, 1.0f);
    // A straight line would give 10 + 10 × 0.25 = 12.5 here.
    EXPECT_LT(skeleton.bones[0].x, 12.5f);  // ease starts slow
}

TEST(SkeletonDrawerTest, DrawsQuadsInTargetPixelsAndLooksSpritesUpOnce) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    skeleton.SetSkin("glasses1");
    // std::less<> lets find take the string_view directly, without building a string for each
    // lookup.
    std::map<std::string, Sprite, std::less<>> sprites;
    sprites["cat-face"] = Sprite{"cat-face", 7, {0, 0, 64, 64}, 128, 128};
    sprites["glasses-grey"] = Sprite{"glasses-grey", 7, {64, 0, 64, 64}, 128, 128};
    int lookups = 0;
    SpriteLookup lookup = [&](std::string_view name) -> const Sprite* {
        ++lookups;
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    };
    // Skeleton units to pixels: y flipped, origin at (200, 300).
    const Affine2D toTarget{1, 0, 0, -1, 200, 300};
    DrawList list;
    DrawSkeleton(skeleton, toTarget, Color(1, 1, 1, 0.5f), lookup, list);
    // Two quads of four vertices, body and glasses. The hat slot has no picture under this skin
    // and adds nothing.
    ASSERT_EQ(list.vertices.size(), 8u);
    ASSERT_EQ(list.commands.size(), 1u);  // same texture: one batch
    EXPECT_EQ(list.commands[0].texture, 7u);
    // The body's corner (-50, 25) becomes x = 200 - 50 and y = 300 - 25. Vertex 2 is the opposite
    // corner, (50, -25).
    EXPECT_EQ(list.vertices[0].position, (Vec2{150, 275}));  // body's top-left
    EXPECT_EQ(list.vertices[2].position, (Vec2{250, 325}));
    EXPECT_EQ(list.vertices[0].uv, (Vec2{0, 0}));
    // The sprite covers 64 of the texture's 128 pixels each way, hence 0.5.
    EXPECT_EQ(list.vertices[2].uv, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(list.vertices[0].color, (Color{1, 1, 1, 0.5f}));
    const Color eye = list.vertices[4].color;  // slot red × attachment green × tint
    EXPECT_FLOAT_EQ(eye.r, 0.0f);
    EXPECT_FLOAT_EQ(eye.g, 0.0f);
    // Slot alpha 0x80 is 128 / 255, about 0.502; times the tint's 0.5 it is about 0.251, which the
    // tolerance allows for.
    EXPECT_NEAR(eye.a, 0.25f, 0.01f);
    EXPECT_EQ(lookups, 2);
    list.Clear();
    DrawSkeleton(skeleton, toTarget, Color::White(), lookup, list);
    // The count does not rise on the second draw, so the sprites found by the first are reused
    // even though the list was cleared.
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(list.vertices.size(), 8u);
}

}  // namespace
}  // namespace engine
