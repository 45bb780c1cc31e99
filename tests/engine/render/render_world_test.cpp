/*
 * Draws small scenes through the whole path from scene objects to pixels and checks the colours at
 * chosen world positions. The fixture sets up a runtime, a scene, a camera and one white sprite; a
 * test then adds objects, and Render collects them from the shared RenderWorld into a draw list
 * that the software renderer paints with the shared texture store. Each expected colour is sampled
 * where overlapping shapes would give a different result if order, masking or bone placement were
 * wrong.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/textures.h"
#include "engine/skeletal/skeleton_animation.h"

using namespace engine;

namespace {

// A 64x48 target looking at world x in [-4, 4], y in [-3, 3] (8 pixels per unit).
class RenderWorldTest : public ::testing::Test {
  protected:
    RenderWorldTest() {
        rt.SetScreenSize(64, 48);
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
        SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform.SetLocalPosition({0, 0, -10});
        // This is half the height of the view: 48 pixels over 6 units give 8 per unit, and at that
        // scale 64 pixels span 8 units.
        cam->AddComponent<Camera>()->orthographicSize = 3;
        Image white;
        white.Resize(8, 8);
        // Colour and alpha are both full, so a square shows exactly its renderer's tint.
        std::fill(white.pixels.begin(), white.pixels.end(), 255);
        square.texture = Textures().Add("white", white);
        square.region = {0, 0, 8, 8};
        square.textureWidth = square.textureHeight = 8;
        square.pixelsPerUnit = 4;  // 2 x 2 world units
    }
    // The renderer is returned so that a test can change it before drawing, for example its mask
    // setting. It points at the fixture's sprite and shares it with the other squares.
    SpriteRenderer* Square(Vec3 pos, Color c, int order) {
        SceneObject* o = rt.CreateObject("Sq");
        o->transform.SetLocalPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = &square;
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // The size 64 by 48 appears in the draw list, the image and the arithmetic of At, and has to
    // change in all of them together.
    Image Render() {
        DrawList list;
        RenderWorld::Get().BuildDrawList(list, 64, 48);
        Image img;
        img.Resize(64, 48);
        RenderSoftware(list, Textures(), img, Color::Black());
        return img;
    }
    // World y points up and image rows run down, hence 3 - wy. The point (0.2, 0) becomes pixel
    // (33, 24), from 4.2 * 8 = 33.6 cut to 33. Positions must lie inside the view: x = 4 would
    // already give column 64, one past the last.
    static std::array<int, 3> At(const Image& img, float wx, float wy) {
        int px = static_cast<int>((wx + 4) * 8), py = static_cast<int>((3 - wy) * 8);
        const std::uint8_t* p = img.At(px, py);
        return {p[0], p[1], p[2]};
    }
    Runtime rt;
    engine::Sprite square;
};

using Rgb = std::array<int, 3>;

}  // namespace

TEST_F(RenderWorldTest, SortingOrderThenDepthThenCreation) {
    Square({0, 0, 0}, {1, 0, 0, 1}, 5);       // red, high order
    Square({0.5f, 0, -5}, {0, 1, 0, 1}, 0);   // green, nearer but lower order
    Square({-2, 0, 1}, {0, 0, 1, 1}, 0);      // blue, far
    Square({-2.5f, 0, -1}, {1, 1, 0, 1}, 0);  // yellow, nearer: over blue
    // Squares reach one unit each way. Red and green overlap at 0.2, where red's order beats
    // green's nearness; 1.3 lies on green alone. Yellow and blue share an order and overlap at
    // -2.2, where the smaller z, nearer the camera at -10, wins; -1.2 lies on blue alone.
    Image img = Render();
    EXPECT_EQ(At(img, 0.2f, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(img, 1.3f, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(img, -2.2f, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(At(img, -1.2f, 0), (Rgb{0, 0, 255}));
}

TEST_F(RenderWorldTest, TintAlphaAndMasks) {
    Square({-2, 0, 0}, {1, 1, 1, 1}, 0);
    Square({-2, 0, -1}, {0, 0, 1, 0.5f}, 1);  // half-transparent blue over white
    SceneObject* maskObj = rt.CreateObject("Mask");
    maskObj->transform.SetLocalPosition({2, 0, 0});
    maskObj->AddComponent<SpriteMask>()->size = {1, 1};
    auto* inside = Square({2, 0, 0}, {0, 1, 0, 1}, 2);
    inside->maskInteraction = MaskInteraction::VisibleInsideMask;
    // Both squares cover x from 1 to 3, and green has the higher order. Without masks it would
    // hide red everywhere, so red at 2.8 shows that green was cut off beyond the mask.
    auto* outside = Square({2, 0, 0}, {1, 0, 0, 1}, 1);
    outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
    Image img = Render();
    Rgb blended = At(img, -2, 0);
    EXPECT_NEAR(blended[0], 128, 2);
    EXPECT_NEAR(blended[2], 255, 1);
    EXPECT_EQ(At(img, 2, 0), (Rgb{0, 255, 0}));     // inside the mask: the green one
    EXPECT_EQ(At(img, 2.8f, 0), (Rgb{255, 0, 0}));  // outside it: the red one
}

TEST_F(RenderWorldTest, SkeletonPoseDrawsItsAttachmentsWhereTheBonesAre) {
    const char* json = R"({
      "skeleton": {"name": "probe"},
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100, "rotation": 90}],
      "slots": [{"name": "body", "bone": "root", "attachment": "sq"}, {"name": "hand", "bone": "arm", "attachment": "sq"}],
      "skins": {"default": {"body": {"sq": {"sprite": "white", "width": 100, "height": 100}},
                               "hand": {"sq": {"sprite": "white", "x": 100, "width": 100, "height": 100}}}},
      "animations": {}
    })";
    auto data = SkeletonData::Parse(json, "probe");
    ASSERT_TRUE(data);
    SceneObject* o = rt.CreateObject("Skel");
    auto* sk = o->AddComponent<SkeletonAnimation>();
    sk->SetSkeletonData(data);
    sk->tint = {0, 1, 1, 1};
    // The lookup maps a sprite name from the skeleton to a sprite and answers null for names it
    // does not know.
    sk->spriteLookup = [this](std::string_view name) { return name == "white" ? &square : nullptr; };
    Image img = Render();
    // The hand sits 1 unit along the arm (x), then 1 unit along the arm's rotated x axis (up).
    EXPECT_EQ(At(img, 0, 0), (Rgb{0, 255, 255})) << "body at the root";
    EXPECT_EQ(At(img, 1, 1), (Rgb{0, 255, 255})) << "hand at (1, 1)";
    // This point is away from both attachments, so the black clear colour must remain.
    EXPECT_EQ(At(img, 2.5f, -2.5f), (Rgb{0, 0, 0}));
}
