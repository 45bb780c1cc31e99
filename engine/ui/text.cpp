/*
 * Draws a label as one textured quad, rasterising its text into a picture beforehand. Draw
 * compares the current settings with those of the last rasterisation and calls Rasterise when they
 * differ, then places the picture in the element's rectangle. The texture is borrowed from
 * UiSystem at the first success, overwritten in place afterwards and handed back when the
 * component is destroyed.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/textures.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
bool gWarnedNoFont = false;

// Rasterises each line and stacks them, aligned, into one picture.
bool RenderLines(FontRasterizer& fonts, const std::string& text, int pixelSize, bool bold, TextAlignH align,
                 Image& out) {
    if (text.find('\n') == std::string::npos) return fonts.RenderText(text, pixelSize, bold, out);
    std::vector<Image> lines;
    std::size_t start = 0;
    // The <= keeps a trailing newline as a line of its own: "a\n" has size 2, so after "a" start
    // is 2 and one more, empty, line is added.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Image line;
        // An empty line, or one that fails to rasterise, is stored as an empty image so that the
        // lines below it keep their place.
        if (end > start && !fonts.RenderText(text.substr(start, end - start), pixelSize, bold, line))
            line = {};
        lines.push_back(std::move(line));
        start = end + 1;
    }
    int width = 0, height = 0;
    for (const Image& l : lines) {
        width = std::max(width, l.width);
        // Empty lines have no picture height, so they take pixelSize rows; the copying loop below
        // must advance by the same amount to stay inside the picture.
        height += l.Empty() ? pixelSize : l.height;
    }
    // Not one line produced pixels, so there is no picture to make.
    if (width <= 0) return false;
    out.Resize(width, height);
    int y = 0;
    for (const Image& l : lines) {
        if (l.Empty()) {
            y += pixelSize;
            continue;
        }
        int x = align == TextAlignH::Left    ? 0
                : align == TextAlignH::Right ? width - l.width
                                             : (width - l.width) / 2;
        // Rows are copied one at a time because a line may be narrower than the picture; a pixel
        // takes 4 bytes.
        for (int row = 0; row < l.height; ++row)
            std::memcpy(out.At(x, y + row), l.At(0, row), static_cast<std::size_t>(l.width) * 4);
        y += l.height;
    }
    return true;
}
}  // namespace

bool Text::Rasterise(int pixelSize) {
    // The settings are recorded before anything can fail, so a failed attempt is not repeated each
    // frame, only once a setting changes. The zero size makes Draw skip whatever an earlier
    // success left in the texture.
    rasterText_ = text;
    rasterPixelSize_ = pixelSize;
    rasterBold_ = bold;
    rasterAlign_ = alignH;
    rasterValid_ = true;
    rasterWidth_ = rasterHeight_ = 0;
    const std::shared_ptr<FontRasterizer>& fonts = Platform::Get().fonts;
    if (!fonts) {
        if (!gWarnedNoFont) Log::Warning("Text: no font rasteriser; interface texts are not drawn");
        gWarnedNoFont = true;
        return false;
    }
    Image image;
    if (!RenderLines(*fonts, text, pixelSize, bold, alignH, image) || image.Empty()) return false;
    rasterWidth_ = image.width;
    rasterHeight_ = image.height;
    if (texture_ == kNoTexture)
        texture_ = UiSystem::Get().AcquireTexture(std::move(image));
    else
        Textures().Replace(texture_, std::move(image));
    return true;
}

void Text::Draw(UiDrawContext& ctx) {
    if (text.empty()) return;
    // Rasterised at the size it has on the target: fontSize 40 at a canvas scale of 0.5 gives 20
    // pixels. At least 1 is asked for.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ctx.canvasScale)));
    // alignH counts because lines are aligned inside the picture. alignV and the colour only
    // affect the quad, so changing them costs no new picture.
    if (!rasterValid_ || pixelSize != rasterPixelSize_ || bold != rasterBold_ || alignH != rasterAlign_ ||
        text != rasterText_)
        Rasterise(pixelSize);
    if (texture_ == kNoTexture || rasterWidth_ <= 0) return;
    Color c = color * ctx.tint;
    if (c.a <= 0.0f) return;
    const Rect& r = ctx.rect;
    // Back from pixels to interface units, as ctx.rect is in those.
    float w = rasterWidth_ / ctx.canvasScale, h = rasterHeight_ / ctx.canvasScale;
    float x = alignH == TextAlignH::Left    ? r.x
              : alignH == TextAlignH::Right ? r.x + r.width - w
                                            : r.x + (r.width - w) * 0.5f;
    float y = alignV == TextAlignV::Bottom ? r.y
              : alignV == TextAlignV::Top  ? r.y + r.height - h
                                           : r.y + (r.height - h) * 0.5f;
    ctx.AddQuad(texture_, {x, y, w, h}, {0.0f, 0.0f}, {1.0f, 1.0f}, c);
}

void Text::OnDestroy() {
    // Clearing the id afterwards keeps the texture from being released twice.
    if (texture_ != kNoTexture) UiSystem::Get().ReleaseTexture(texture_);
    texture_ = kNoTexture;
}

void Text::Describe(nlohmann::json& f) const {
    Graphic::Describe(f);
    // Both tables are indexed by the enum values and must follow the order of TextAlignH and
    // TextAlignV.
    static const char* const kH[] = {"left", "center", "right"};
    static const char* const kV[] = {"top", "middle", "bottom"};
    f["text"] = text;
    f["fontSize"] = fontSize;
    f["bold"] = bold;
    f["align"] = std::string(kV[static_cast<int>(alignV)]) + "-" + kH[static_cast<int>(alignH)];
}

}  // namespace engine
