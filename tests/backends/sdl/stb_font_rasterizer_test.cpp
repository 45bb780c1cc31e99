/*
 * Renders short strings with StbFontRasterizer and judges the RGBA pictures by measured properties
 * instead of stored images. The fixture's Render checks that drawing succeeded and that the buffer
 * fits the picture's size, and Measure then boils the pixels down to an amount of ink and the rows
 * it covers. Tests on the fixture are skipped when no font file is found; the missing-font and
 * UTF-8 tests need none and run regardless.
 */
#include "engine/platform/stb_font_rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct Ink {
    int amount = 0;  // sum of alpha / 255
    int top = -1, bottom = -1;
    bool allWhite = true;
};

// Rows are visited from the top, so the first pixel with alpha fixes top and the last one leaves
// bottom; a blank picture keeps both at -1. Alpha is summed before dividing, so soft edges count
// in part: two pixels of 128 and 127 make 1.
Ink Measure(const Image& im) {
    Ink ink;
    long sum = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            const std::uint8_t* p = im.At(x, y);
            // Tested before the alpha check, so fully transparent pixels must be white too.
            ink.allWhite &= p[0] == 255 && p[1] == 255 && p[2] == 255;
            if (p[3] == 0) continue;
            sum += p[3];
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    ink.amount = static_cast<int>(sum / 255);
    return ink;
}

class StbFontRasterizerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, so no test uses a null
        // fonts_.
        if (FindFontFile(false).empty()) GTEST_SKIP() << "no font installed (fonts-comfortaa)";
        fonts_ = StbFontRasterizer::WithGameFont();
        ASSERT_TRUE(fonts_->HasFont());
    }
    Image Render(const std::string& text, int px, bool bold = false) {
        Image im;
        EXPECT_TRUE(fonts_->RenderText(text, px, bold, im)) << text;
        // ASSERT needs a void function, so failures here are only recorded and the picture is
        // still returned.
        EXPECT_EQ(im.pixels.size(), static_cast<size_t>(im.width) * im.height * 4);
        return im;
    }
    std::shared_ptr<StbFontRasterizer> fonts_;
};

TEST_F(StbFontRasterizerTest, DrawsWhiteTextOnALineOfTheFontsHeight) {
    struct Case {
        const char* text;
        int px;
    };
    for (Case c : {Case{"Playmap", 48}, Case{"A", 16}, Case{"Hello, world 123", 30}, Case{"Ünïcødé", 40}}) {
        Image im = Render(c.text, c.px);
        Ink ink = Measure(im);
        EXPECT_TRUE(ink.allWhite) << c.text;
        EXPECT_GT(ink.amount, c.px / 4) << c.text;
        // Comfortaa's ascent plus descent is about 1.1 em; accents may add a little above.
        EXPECT_GE(im.height, static_cast<int>(1.1 * c.px)) << c.text;
        // At 48 px the two bounds allow heights from 52 to 69.
        EXPECT_LE(im.height, static_cast<int>(1.4 * c.px) + 2) << c.text;
        EXPECT_GE(ink.top, 0);
        EXPECT_LT(ink.bottom, im.height);
    }
}

TEST_F(StbFontRasterizerTest, SizesFollowTheTextAndThePixelSize) {
    Image narrow = Render("iii", 32), wide = Render("WWW", 32);
    EXPECT_GT(wide.width, 2 * narrow.width);
    Image small = Render("Map", 24), large = Render("Map", 48);
    EXPECT_NEAR(large.width, 2 * small.width, 3);
    EXPECT_NEAR(large.height, 2 * small.height, 2);
    // An accent reaching above the ascent makes the line taller, not the letter smaller.
    Image plain = Render("A", 48), accented = Render("\xc3\x84", 48);  // "Ä"
    EXPECT_GT(accented.height, plain.height);
    EXPECT_EQ(accented.width, plain.width);
    // Compares the inked rows themselves, since the height alone could also grow through empty
    // rows.
    EXPECT_EQ(Measure(accented).bottom - Measure(accented).top > Measure(plain).bottom - Measure(plain).top,
              true);
}

TEST_F(StbFontRasterizerTest, BoldHasMoreInk) {
    EXPECT_GT(Measure(Render("Playmap", 40, true)).amount,
              Measure(Render("Playmap", 40, false)).amount * 11 / 10);
}

TEST_F(StbFontRasterizerTest, BlankTextIsATransparentLine) {
    for (const char* text : {"", "   "}) {
        Image im = Render(text, 32);
        EXPECT_GE(im.width, 1);
        EXPECT_EQ(Measure(im).amount, 0) << "'" << text << "'";
        EXPECT_EQ(im.height, Render("x", 32).height);
    }
    EXPECT_GT(Render("   ", 32).width, Render("", 32).width);
    Image im;
    // Called directly because Render expects success, while a size of 0 must be refused.
    EXPECT_FALSE(fonts_->RenderText("x", 0, false, im));
}

TEST(StbFontRasterizerNoFontTest, RefusesWithoutAFontFile) {
    StbFontRasterizer none("", "/nonexistent/font.ttf");
    EXPECT_FALSE(none.HasFont());
    Image im;
    EXPECT_FALSE(none.RenderText("x", 20, false, im));
}

TEST(DecodeUtf8Test, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because a hex escape swallows every hex digit after it, and 'b' is one.
    EXPECT_EQ(DecodeUtf8("\xff"
                         "b\xc3"),
              (std::u32string{0xFFFD, U'b', 0xFFFD}));
    // Each byte of the cut-off sequence gets its own U+FFFD, and the 'c' that broke it is kept.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"
                         "c"),
              (std::u32string{0xFFFD, 0xFFFD, U'c'}));
}

}  // namespace
}  // namespace engine
