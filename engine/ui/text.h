#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A text label: UTF-8, one or more lines ('\n'), drawn in `color` inside the element's rect with
// the given alignment; it is not wrapped or clipped. fontSize is in interface units. The text is
// rasterised by the platform's font rasteriser into a texture, again only when the text, the size,
// boldness or the canvas scale changes. Without a rasteriser it draws nothing (logged once).
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 40.0f;
    bool bold = false;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;

    // Texture holding the rasterised text (kNoTexture before the first draw).
    TextureId Texture() const { return texture_; }
    // Size of that texture in pixels.
    int TextureWidth() const { return rasterWidth_; }
    int TextureHeight() const { return rasterHeight_; }

    void Draw(UiDrawContext& ctx) override;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnDestroy() override;

  private:
    bool Rasterise(int pixelSize);

    std::string rasterText_;
    int rasterPixelSize_ = 0;
    bool rasterBold_ = false;
    TextAlignH rasterAlign_ = TextAlignH::Center;
    bool rasterValid_ = false;
    TextureId texture_ = kNoTexture;
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
};

}  // namespace engine
