/*
 * Builds small interface scenes and checks the draw list made from them: the order of textures,
 * quad corners, tints, and how often text is rasterised. The scene is created in the world's build
 * callback, then BuildDrawList turns its current state into commands and vertices for a given
 * target size. Some tests change a component between two builds and compare the results. A
 * counting font stands in for the platform's rasteriser, so its call count shows whether a text
 * texture was reused or made again.
 */
#include <gtest/gtest.h>

#include "engine/render/render_world.h"
#include "engine/render/sprite.h"
#include "engine/render/textures.h"
#include "engine/ui/button.h"
#include "engine/ui/dev_label.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

// The texture ids passed in are bare numbers with no texture created for them; the tests only
// compare ids and positions.
Sprite MakeSprite(TextureId texture) {
    Sprite s;
    s.texture = texture;
    s.region = {0, 0, 64, 64};
    s.textureWidth = s.textureHeight = 64;
    return s;
}

// Returns one id per draw command in drawing order, repeats included. Building the list also
// brings text textures up to date, so some tests call this and ignore the result.
std::vector<TextureId> DrawnTextures(int w, int h) {
    DrawList list;
    RenderWorld::Get().BuildDrawList(list, w, h);
    std::vector<TextureId> out;
    for (const DrawCommand& c : list.commands) out.push_back(c.texture);
    return out;
}

TEST(UiDraw, CanvasesDrawBySortingOrderAndTheTopOneCatchesPointers) {
    // The images keep pointers to these sprites, so they are declared before the world and outlive
    // it.
    Sprite a = MakeSprite(11), b = MakeSprite(12), c = MakeSprite(13), d = MakeSprite(14);
    Graphic *front = nullptr, *laterSibling = nullptr;
    uitest::UiWorld w([&] {
        SceneObject* top = MakeCanvas("Top", 5);
        SceneObject* bottom = MakeCanvas("Bottom", -1);
        auto image = [](SceneObject* canvas, const char* name, const Sprite* s) {
            UiElement* e = MakeElement(name, canvas, {0, 0}, {}, {});
            // Each image fills its whole canvas, so all four overlap at the point used for the
            // raycasts.
            e->Stretch();
            auto* img = e->Object().AddComponent<UiImage>();
            img->sprite = s;
            return img;
        };
        front = image(top, "Front", &a);
        image(bottom, "Back1", &b);
        laterSibling = image(bottom, "Back2", &c);
        image(MakeCanvas("Middle", 5), "Middle", &d);  // same order as Top, created later: over it
    });
    // Bottom (-1) comes first with its siblings in creation order, 12 then 13; Top and Middle tie
    // at 5, so 11 precedes 14.
    EXPECT_EQ(DrawnTextures(1920, 1080), (std::vector<TextureId>{12, 13, 11, 14}));
    EXPECT_NE(UiSystem::Get().Raycast({100, 100}), front);
    // No frame runs after this change, so the raycast must use the current order: 9 now beats
    // Middle's 5.
    front->Object().Parent()->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(UiSystem::Get().Raycast({100, 100}), front);
    front->Object().Parent()->SetActive(false);
    Runtime::Current().Find("Middle")->SetActive(false);
    // With both upper canvases inactive only Bottom is left, and its later sibling, drawn on top,
    // is the one hit.
    EXPECT_EQ(UiSystem::Get().Raycast({100, 100}), laterSibling);
    EXPECT_EQ(DrawnTextures(1920, 1080), (std::vector<TextureId>{12, 13}));
}

TEST(UiDraw, ImageQuadFollowsTheScreenAndButtonTintsIt) {
    Sprite s = MakeSprite(5);
    UiImage* img = nullptr;
    uitest::UiWorld w([&] {
        UiElement* e = MakeElement("Home", MakeCanvas("Canvas"), {0, 1}, {10, -10}, {100, 50});
        img = e->Object().AddComponent<UiImage>();
        img->sprite = &s;
        // No frame runs between this and the draw, so the disabled tint must already be in place
        // when the list is built.
        e->Object().AddComponent<Button>()->interactable = false;
    });
    DrawList list;
    RenderWorld::Get().BuildDrawList(list, 960, 540);  // half the reference size: scale 0.5
    ASSERT_EQ(list.vertices.size(), 4u);
    // Top-left corner: 5 px from the left, 5 px from the top (target pixels have y down).
    EXPECT_NEAR(list.vertices[0].position.x, 5.0f, 0.01f);
    EXPECT_NEAR(list.vertices[0].position.y, 5.0f, 0.01f);
    // Vertex 2 is the opposite corner: 5 + 100 * 0.5 = 55 across and 5 + 50 * 0.5 = 30 down.
    EXPECT_NEAR(list.vertices[2].position.x, 55.0f, 0.01f);
    EXPECT_NEAR(list.vertices[2].position.y, 30.0f, 0.01f);
    EXPECT_EQ(list.vertices[0].color, (Color{0.78f, 0.78f, 0.78f, 0.5f}));  // disabled tint
}

TEST(UiDraw, TextIsRasterisedOnlyWhenItChanges) {
    auto font = std::make_shared<uitest::CountingFont>();
    Text* text = nullptr;
    uitest::UiWorld w([&] {
        // Set inside the callback, where the world's runtime already exists, and before the Text
        // is created.
        Platform::Get().fonts = font;
        UiElement* e = MakeElement("Label", MakeCanvas("Canvas"), {0.5f, 0.5f}, {}, {400, 100});
        text = e->Object().AddComponent<Text>();
        text->text = "ver. 1.0";
        text->fontSize = 40;
    });
    for (int i = 0; i < 3; ++i) {
        w.Frame();
        DrawnTextures(1920, 1080);
    }
    EXPECT_EQ(font->calls, 1);
    EXPECT_EQ(font->lastPixelSize, 40);
    TextureId tex = text->Texture();
    ASSERT_NE(tex, kNoTexture);
    // Kept so that the later check can tell a rewritten texture from an untouched one, since the
    // id stays the same.
    std::uint32_t version = Textures().Get(tex)->version;

    text->text = "12";
    DrawnTextures(1920, 1080);
    DrawnTextures(1920, 1080);
    EXPECT_EQ(font->calls, 2);
    EXPECT_EQ(text->Texture(), tex);  // the same texture, rewritten
    EXPECT_GT(Textures().Get(tex)->version, version);

    text->text = std::string("1") + "2";  // equal text: nothing to do
    DrawnTextures(1920, 1080);
    EXPECT_EQ(font->calls, 2);

    // The text is unchanged, but its size in pixels is now 40 * 0.5 = 20, so it has to be
    // rasterised again.
    w.rt.SetScreenSize(960, 540);  // the canvas scale halves
    DrawnTextures(960, 540);
    EXPECT_EQ(font->calls, 3);
    EXPECT_EQ(font->lastPixelSize, 20);

    text->fontSize = 60;
    // Only the font size counts: 60 * 0.5 = 30 pixels. If the object's scale were included, the
    // size would be 45.
    text->Object().transform.SetLocalScale(1.5f);  // scaling the object does not rasterise
    DrawnTextures(960, 540);
    DrawnTextures(960, 540);
    EXPECT_EQ(font->calls, 4);
    EXPECT_EQ(font->lastPixelSize, 30);

    text->text = "Is it\n7?";  // lines are rasterised one by one and stacked
    DrawnTextures(960, 540);
    // Two lines add two calls to the earlier four. The texture is 2 * 30 = 60 high and as wide as
    // the longer line, five characters: 5 * 30 / 2 + 1 = 76.
    EXPECT_EQ(font->calls, 6);
    EXPECT_EQ(text->TextureHeight(), 60);
    EXPECT_EQ(text->TextureWidth(), 5 * 30 / 2 + 1);
}

TEST(UiDraw, TextWithoutFontRasteriserDrawsNothing) {
    uitest::UiWorld w([&] {
        Platform::Get().fonts = nullptr;
        MakeElement("Label", MakeCanvas("Canvas"), {0.5f, 0.5f}, {}, {400, 100})
            ->Object()
            .AddComponent<Text>()
            ->text = "hello";
    });
    // The list has no command at all, not a quad with an empty texture.
    EXPECT_TRUE(DrawnTextures(1920, 1080).empty());
}

TEST(UiDraw, DevLabelsLastOneFrameAndKeepTheirTexture) {
    auto font = std::make_shared<uitest::CountingFont>();
    uitest::UiWorld w([&] { Platform::Get().fonts = font; });
    for (int i = 0; i < 3; ++i) {
        w.Frame();
        // Must come after Frame and before the list is built, because the next frame drops the
        // label. The same text is asked for each time, so the font is called only once in three
        // rounds.
        DevLabel::Draw({10, 10, 100, 100}, "Is multitouch  False", 40);
        DrawList list;
        RenderWorld::Get().BuildDrawList(list, 1920, 1080);
        ASSERT_EQ(list.vertices.size(), 4u);
        EXPECT_NEAR(list.vertices[0].position.x, 10.0f, 0.01f);  // GUI coordinates: from the top-left
        EXPECT_NEAR(list.vertices[0].position.y, 10.0f, 0.01f);
        // 10 + 40: the quad is as tall as the rasterised line, not as the 100-unit rectangle
        // passed in.
        EXPECT_NEAR(list.vertices[2].position.y, 50.0f, 0.01f);
    }
    EXPECT_EQ(font->calls, 1);
    // A frame with no Draw call after it leaves nothing to show.
    w.Frame();
    EXPECT_TRUE(DrawnTextures(1920, 1080).empty());
}

}  // namespace
