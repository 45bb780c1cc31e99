#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_store.h"

namespace splashgen {

// The splash animation: the word "Playmap" in bouncing balloon-coloured letters that drop one after
// another onto a cloud, under a sunny sky with drifting clouds and rising balloons, then give a
// little wave. Laid out for 1280x720 and scaled to the target size.
class SplashScene {
  public:
    // Makes the pictures (shapes and the letters from the font). False with a message on failure.
    bool Load(const std::string& fontPath, int width, int height, std::string* error);

    // Fills `list` with the scene at `seconds` from the start.
    void Build(double seconds, engine::DrawList& list) const;

    const engine::TextureStore& Textures() const { return textures_; }
    engine::Color Background() const { return {0.55f, 0.8f, 1.0f, 1.0f}; }

  private:
    struct Letter {
        engine::TextureId fill = engine::kNoTexture;
        engine::TextureId outline = engine::kNoTexture;
        engine::Vec2 origin;  // top-left of the letter's picture when resting, design pixels
        engine::Vec2 size;    // of the picture, design pixels
        engine::Color color;
        float dropStart = 0;  // seconds
    };
    // Where a dropping letter is at a time: height above its resting place and squash.
    struct Drop {
        float height = 0;         // design pixels, up
        float stretch = 0;        // > 0 taller and thinner, < 0 squashed
        float firstLanding = -1;  // seconds, once landed
    };

    Drop DropAt(const Letter& letter, float t) const;
    void AddSky(engine::DrawList& list, float t) const;
    void AddCloud(engine::DrawList& list, engine::Vec2 centre, float scale, float alpha) const;
    void AddBalloons(engine::DrawList& list, float t) const;
    void AddLetters(engine::DrawList& list, float t) const;
    void AddSparkles(engine::DrawList& list, float t) const;

    // A picture centred on `centre` (design pixels), turned and coloured.
    void AddSprite(engine::DrawList& list, engine::TextureId texture, engine::Vec2 centre, engine::Vec2 size,
                   float degrees, engine::Color color) const;
    // A picture placed by a transform of its local rectangle (0, 0)-(size), in design pixels, with
    // a colour running from top to bottom.
    void AddPicture(engine::DrawList& list, engine::TextureId texture, const engine::Affine2D& m,
                    engine::Vec2 size, engine::Color top, engine::Color bottom) const;

    engine::TextureStore textures_;
    engine::TextureId disc_ = engine::kNoTexture;
    engine::TextureId glow_ = engine::kNoTexture;
    engine::TextureId star_ = engine::kNoTexture;
    std::vector<Letter> letters_;
    float scale_ = 1.0f;  // target pixels per design pixel
    int width_ = 0;
    int height_ = 0;
};

}  // namespace splashgen
