/*
 * Computes every frame of the splash clip directly from its time, with no state carried from one
 * frame to the next. Load must succeed first: it fills the texture store, rasterises the letters
 * and fixes their resting places. Build then adds sky, balloons, letters and sparkles to the draw
 * list from back to front. Positions and sizes are kept in design pixels, and AddSprite and
 * AddPicture convert them to target pixels at the last step. DropAt supplies the fall of each
 * letter to both the letters and the sparkles, which keeps the two in step.
 */
#include "tools/splashgen/splash_scene.h"

#include <algorithm>
#include <cmath>

#include "tools/splashgen/logo_glyphs.h"
#include "tools/splashgen/shape_textures.h"

namespace splashgen {

using engine::Affine2D;
using engine::Color;
using engine::DrawList;
using engine::DrawVertex;
using engine::kPi;
using engine::TextureId;
using engine::Vec2;

namespace {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;
constexpr float kBaseline = 440.0f;    // where the letters rest
constexpr float kFontHeight = 230.0f;  // font ascent to descent, design pixels
constexpr int kOutline = 10;           // white sticker border, design pixels
constexpr float kDropHeight = 640.0f;  // how far above its place a letter starts
constexpr float kGravity = 5200.0f;    // design pixels per second squared
constexpr float kBounce = 0.42f;       // speed kept by each bounce
// The last of seven letters settles at about 1.94 s, before the wave begins. Its own hop runs from
// 2.53 to 2.87 s, so a 3 second clip shows the whole wave.
constexpr float kWaveStart = 2.05f;    // the letters hop in turn from here
constexpr float kWaveStep = 0.08f;
constexpr float kWaveLength = 0.34f;

const Color kLetterColors[] = {
    {0.96f, 0.33f, 0.33f}, {1.0f, 0.6f, 0.18f},  {1.0f, 0.8f, 0.15f},  {0.36f, 0.78f, 0.32f},
    {0.22f, 0.62f, 0.96f}, {0.6f, 0.44f, 0.92f}, {0.96f, 0.42f, 0.7f},
};

Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
Color Darker(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Affine2D Translate(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}

float SmoothStep(float t) {
    t = engine::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

bool SplashScene::Load(const std::string& fontPath, int width, int height, std::string* error) {
    width_ = width;
    height_ = height;
    // The smaller ratio keeps the whole design inside the target: 640x720 gives 0.5, not 1.
    scale_ = std::min(width / kDesignWidth, height / kDesignHeight);
    disc_ = textures_.Add("disc", MakeDisc(128));
    glow_ = textures_.Add("glow", MakeGlow(128));
    star_ = textures_.Add("star", MakeStar(64));

    const std::string word = "Playmap";
    std::vector<LogoGlyph> glyphs;
    // Rasterised at the target size so the letters stay sharp.
    int outline = std::max(2, static_cast<int>(std::lround(kOutline * scale_)));
    // Glyph sizes and offsets come back in target pixels, so each is divided by scale_ below to
    // get design pixels.
    if (!RasteriseWord(fontPath, word, kFontHeight * scale_, outline, glyphs, error)) return false;
    float total = 0;
    for (const LogoGlyph& g : glyphs) total += g.advance / scale_;
    // Centres the word by its summed advances: a total of 900 starts the pen at 190.
    float pen = (kDesignWidth - total) * 0.5f;
    letters_.clear();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const LogoGlyph& g = glyphs[i];
        Letter l;
        l.fill = textures_.Add("letter-" + std::to_string(i), g.fill);
        l.outline = textures_.Add("letter-outline-" + std::to_string(i), g.outline);
        // The glyph offsets already include the transparent padding, so this is the corner of the
        // picture, not of the ink.
        l.origin = {pen + g.left / scale_, kBaseline + g.top / scale_};
        l.size = {g.fill.width / scale_, g.fill.height / scale_};
        // The modulo starts the colours again if there are more letters than entries.
        l.color = kLetterColors[i % std::size(kLetterColors)];
        // The first letter starts at 0.12 s and the seventh at 0.78 s.
        l.dropStart = 0.12f + 0.11f * static_cast<float>(i);
        letters_.push_back(l);
        pen += g.advance / scale_;
    }
    return true;
}

// Works out the motion from the start on each call, so any time can be asked for in any order.
SplashScene::Drop SplashScene::DropAt(const Letter& letter, float t) const {
    Drop d;
    float local = t - letter.dropStart;
    // firstLanding keeps its -1 here and during the fall, which is how AddSparkles knows to wait.
    if (local < 0) {
        d.height = kDropHeight + 400.0f;  // still out of sight
        return d;
    }
    // Free fall, then bounces that each keep kBounce of the speed, until they are too small to see.
    float fall = std::sqrt(2.0f * kDropHeight / kGravity);
    // Speed at the first landing, about 2580 after a fall of 0.496 s. The stretch and squash below
    // are measured against it.
    float speed = kGravity * fall;
    if (local < fall) {
        d.height = kDropHeight - 0.5f * kGravity * local * local;
        // Stretch grows with the falling speed and reaches 0.14 at the ground.
        d.stretch = 0.14f * (kGravity * local) / speed;
        return d;
    }
    // Set once for bounces and rest alike, so later landings do not restart the sparkles.
    d.firstLanding = letter.dropStart + fall;
    float since = local - fall;  // time since the latest landing
    float impact = speed;
    float bounce = speed * kBounce;
    // Uses up the elapsed time bounce by bounce. Take-off speeds are about 1084, 455 and 191; the
    // next, 80, is under the limit, so there are three bounces lasting about 0.67 s together.
    while (bounce > 120.0f) {
        // Time up and down again for a take-off at this speed: 1084 gives about 0.42 s.
        float flight = 2.0f * bounce / kGravity;
        if (since < flight) {
            d.height = bounce * since - 0.5f * kGravity * since * since;
            // Speed within the bounce: highest at take-off and landing, zero at the top.
            float v = std::fabs(bounce - kGravity * since);
            d.stretch = 0.1f * v / speed;
            // The squash of the landing fades out as the letter leaves the ground.
            d.stretch -= 0.3f * (impact / speed) * std::exp(-since / 0.045f);
            return d;
        }
        // A bounce lands as fast as it took off, so its take-off speed becomes the next impact and
        // weaker landings squash less.
        since -= flight;
        impact = bounce;
        bounce *= kBounce;
    }
    // Resting: the last landing's squash wobbles out.
    d.stretch = -0.3f * (impact / speed) * std::exp(-since / 0.07f) * std::cos(since * 28.0f);
    return d;
}

void SplashScene::AddSprite(DrawList& list, TextureId texture, Vec2 centre, Vec2 size, float degrees,
                            Color color) const {
    // The transform acts on a unit square centred on zero, so turning and scaling leave the centre
    // where it is.
    Affine2D m = Affine2D::TRS(centre * scale_, degrees, {size.x * scale_, size.y * scale_});
    const Vec2 corners[4] = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}),
                             m.Apply({-0.5f, 0.5f})};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(texture, corners, uvs, color);
}

void SplashScene::AddPicture(DrawList& list, TextureId texture, const Affine2D& m, Vec2 size, Color top,
                             Color bottom) const {
    // The scale stands on the left and so applies last, which lets `m` work purely in design
    // pixels.
    Affine2D toTarget = Affine2D{scale_, 0, 0, scale_, 0, 0} * m;
    const DrawVertex v[4] = {{toTarget.Apply({0, 0}), {0, 0}, top},
                             {toTarget.Apply({size.x, 0}), {1, 0}, top},
                             {toTarget.Apply(size), {1, 1}, bottom},
                             {toTarget.Apply({0, size.y}), {0, 1}, bottom}};
    // Two triangles sharing the diagonal from the top-left to the bottom-right corner.
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(texture, v, 4, idx, 6);
}

void SplashScene::AddCloud(DrawList& list, Vec2 centre, float s, float alpha) const {
    // Puffs: offset and diameter, design pixels at scale 1.
    static const float kPuffs[][3] = {{-70, 10, 90}, {-30, -18, 110}, {25, -28, 120}, {75, 0, 95},
                                      {5, 18, 120},  {-55, 25, 70},   {60, 26, 70}};
    for (const auto& p : kPuffs)
        AddSprite(list, disc_, {centre.x + p[0] * s, centre.y + p[1] * s}, {p[2] * s, p[2] * s * 0.9f}, 0,
                  {1, 1, 1, alpha});
}

void SplashScene::AddSky(DrawList& list, float t) const {
    const Color top{0.36f, 0.68f, 0.98f, 1}, bottom{0.82f, 0.94f, 1.0f, 1};
    AddPicture(list, engine::kNoTexture, Affine2D{}, {kDesignWidth, kDesignHeight}, top, bottom);
    // Sun with a slow glow pulse.
    float pulse = 1.0f + 0.04f * std::sin(t * 3.0f);
    AddSprite(list, glow_, {1110, 120}, {330 * pulse, 330 * pulse}, 0, {1.0f, 0.95f, 0.6f, 0.85f});
    AddSprite(list, disc_, {1110, 120}, {130, 130}, 0, {1.0f, 0.86f, 0.32f, 1});
    // Far clouds drifting to the right.
    AddCloud(list, {170 + 22 * t, 150}, 0.9f, 0.92f);
    AddCloud(list, {560 + 14 * t, 95}, 0.6f, 0.85f);
    AddCloud(list, {880 + 18 * t, 230}, 0.75f, 0.9f);
    // Rolling green hills.
    AddSprite(list, disc_, {260, 800}, {900, 420}, 0, {0.47f, 0.8f, 0.38f, 1});
    // Centred below the 720 line: 820 less half of 460 puts the crest near 590, so just the upper
    // cap shows.
    AddSprite(list, disc_, {1050, 820}, {1000, 460}, 0, {0.4f, 0.74f, 0.33f, 1});
}

void SplashScene::AddBalloons(DrawList& list, float t) const {
    struct Balloon {
        float x, speed, start, phase;
        Color color;
    };
    static const Balloon kBalloons[] = {
        {110, 150, 0.0f, 0.0f, {0.96f, 0.33f, 0.33f}},  {300, 185, 0.6f, 1.3f, {1.0f, 0.8f, 0.15f}},
        {1000, 165, 0.2f, 2.1f, {0.22f, 0.62f, 0.96f}}, {1190, 140, 0.9f, 0.7f, {0.96f, 0.42f, 0.7f}},
        {760, 200, 1.4f, 2.9f, {0.36f, 0.78f, 0.32f}},  {470, 175, 1.9f, 1.8f, {0.6f, 0.44f, 0.92f}},
    };
    for (const Balloon& b : kBalloons) {
        // The offset of 1.2 s puts early balloons in view from the first frame: the first is at
        // 640 when t is 0. The one with start 1.9 begins at about 942, below the picture.
        float y = 820.0f - b.speed * (t + 1.2f - b.start);
        float sway = std::sin(t * 1.7f + b.phase);
        float x = b.x + 22.0f * sway;
        // The cosine follows the sideways speed of the sway, so a balloon leans most while
        // crossing the middle and is upright at either end.
        float tilt = -6.0f * std::cos(t * 1.7f + b.phase);
        // String, knot, body, shine.
        AddSprite(list, engine::kNoTexture, {x - 2.0f * sway, y + 95}, {2.5f, 100}, tilt * 1.5f,
                  {1, 1, 1, 0.8f});
        AddSprite(list, disc_, {x, y + 46}, {12, 10}, 0, Darker(b.color, 0.15f));
        AddSprite(list, disc_, {x, y}, {74, 90}, tilt, b.color);
        AddSprite(list, glow_, {x - 14, y - 20}, {26, 34}, tilt, {1, 1, 1, 0.55f});
    }
}

void SplashScene::AddLetters(DrawList& list, float t) const {
    // The cloud the word lands on, bobbing gently.
    float bob = 4.0f * std::sin(t * 2.2f);
    // The five clouds share one bob and move as a single bank, while the letters keep to the fixed
    // baseline.
    AddCloud(list, {310, kBaseline + 62 + bob}, 1.1f, 1.0f);
    AddCloud(list, {980, kBaseline + 60 + bob}, 1.15f, 1.0f);
    AddCloud(list, {520, kBaseline + 52 + bob}, 1.25f, 1.0f);
    AddCloud(list, {770, kBaseline + 50 + bob}, 1.3f, 1.0f);
    AddCloud(list, {640, kBaseline + 78 + bob}, 1.2f, 1.0f);

    // Shadows get a pass of their own before the letters, so none falls across a neighbouring
    // letter.
    for (const Letter& l : letters_) {
        Drop d = DropAt(l, t);
        float centreX = l.origin.x + l.size.x * 0.5f;
        // Soft shadow on the cloud: smaller and fainter the higher the letter is.
        float lift = engine::Clamp01(d.height / 400.0f);
        // At height 200 the lift is 0.5, which gives 0.65 of the letter's width and half the
        // opacity.
        float w = l.size.x * (0.9f - 0.5f * lift);
        AddSprite(list, glow_, {centreX, kBaseline + 18}, {w, w * 0.22f}, 0,
                  {0.2f, 0.3f, 0.55f, 0.32f * (1 - lift)});
    }
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        const Letter& l = letters_[i];
        Drop d = DropAt(l, t);
        float hop = 0, wiggle = 0;
        // Progress of this letter's hop from 0 to 1; letter 3 runs from 2.29 to 2.63 s. Both sines
        // below are zero at either end, so the hop starts and stops without a jump.
        float wave = (t - kWaveStart - kWaveStep * static_cast<float>(i)) / kWaveLength;
        if (wave > 0 && wave < 1) {
            hop = 38.0f * std::sin(kPi * wave);
            wiggle = 7.0f * std::sin(2 * kPi * wave);
        }
        // Neighbours lean opposite ways, and the lean shrinks with height until the letter stands
        // straight on the ground.
        float spin = (i % 2 ? 1.0f : -1.0f) * 14.0f * engine::Clamp01(d.height / kDropHeight);
        // Width changes against height to keep the area about equal: a stretch of 0.1 gives 1.1
        // tall and 0.92 wide.
        float sy = 1.0f + d.stretch, sx = 1.0f - 0.8f * d.stretch;
        // Squash and stretch about the middle of the letter's foot.
        Vec2 foot{l.origin.x + l.size.x * 0.5f, kBaseline};
        // Read from right to left: put the picture in its resting place, move the foot to zero,
        // scale and turn there, then move it back raised by the drop and the hop.
        Affine2D m = Affine2D::TRS({foot.x, foot.y - d.height - hop}, spin + wiggle, {sx, sy}) *
                     Translate({-foot.x, -foot.y}) * Translate(l.origin);
        Color deep = Darker(l.color, 0.3f);
        // Four layers from back to front: shadow, white border, dark lower edge, coloured face.
        // The downward shifts multiply from the left, so they point straight down even when the
        // letter is tilted.
        AddPicture(list, l.outline, Affine2D::TRS({0, 7}, 0, {1, 1}) * m, l.size, {0.15f, 0.25f, 0.5f, 0.3f},
                   {0.15f, 0.25f, 0.5f, 0.3f});
        AddPicture(list, l.outline, m, l.size, Color::White(), {0.94f, 0.96f, 1.0f, 1});
        AddPicture(list, l.fill, Affine2D::TRS({0, 6}, 0, {1, 1}) * m, l.size, deep, deep);
        AddPicture(list, l.fill, m, l.size, Lighter(l.color, 0.28f), l.color);
    }
}

void SplashScene::AddSparkles(DrawList& list, float t) const {
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        const Letter& l = letters_[i];
        Drop d = DropAt(l, t);
        if (d.firstLanding < 0) continue;
        float age = (t - d.firstLanding) / 0.6f;
        if (age >= 1) continue;
        // Fast at first and slowing down: at half the age the stars have covered 0.75 of the way.
        float ease = 1 - (1 - age) * (1 - age);
        Vec2 foot{l.origin.x + l.size.x * 0.5f, kBaseline - 10};
        for (int k = 0; k < 6; ++k) {
            // Six stars fan from 189 to 351 degrees, which is above the foot because y grows
            // downwards. Each further letter turns the fan by 0.3 radians so the bursts differ.
            float angle = kPi * (1.05f + 0.9f * static_cast<float>(k) / 5.0f) + 0.3f * static_cast<float>(i);
            float reach = 40.0f + 70.0f * ease;
            Vec2 p{foot.x + std::cos(angle) * reach * 1.3f, foot.y + std::sin(angle) * reach * 0.8f};
            float size = 30.0f * (1 - age) + 6;
            Color c = k % 2 ? Color{1.0f, 0.92f, 0.35f, 1 - age} : Lighter(l.color, 0.4f).WithAlpha(1 - age);
            AddSprite(list, star_, p, {size, size}, 200.0f * age + 40.0f * static_cast<float>(k), c);
        }
    }
}

// The order of the calls is the paint order. The list is not emptied here; the caller does that
// between frames.
void SplashScene::Build(double seconds, DrawList& list) const {
    float t = static_cast<float>(seconds);
    AddSky(list, t);
    AddBalloons(list, t);
    AddLetters(list, t);
    AddSparkles(list, t);
    // A soft white flash as the clip begins.
    float fade = 1.0f - SmoothStep(t / 0.25f);
    // The white is at half strength at 0.125 s, and from 0.25 s on the quad is left out.
    if (fade > 0)
        AddPicture(list, engine::kNoTexture, Affine2D{}, {kDesignWidth, kDesignHeight}, {1, 1, 1, fade},
                   {1, 1, 1, fade});
}

}  // namespace splashgen
