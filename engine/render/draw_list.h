#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Textures are registered once with the TextureStore and referred to by id in draw commands.
using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;  // draws the vertex colour alone

struct DrawVertex {
    Vec2 position;  // target pixels, origin top-left, y down
    Vec2 uv;        // 0..1 across the texture
    Color color;    // multiplies the texel; clamped when drawn
};

// How a command is clipped by a sprite mask (a rectangle in target pixels).
enum class ClipMode : std::uint8_t { None, Inside, Outside };

struct DrawCommand {
    TextureId texture = kNoTexture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;  // triangles: three indices each
    ClipMode clipMode = ClipMode::None;
    Rect clipRect;
};

// What one frame draws, in order, as indexed triangles. The engine fills it; a backend draws it.
// Consecutive triangles with the same texture and clip share one command (batching).
//
// With a target size set, only what can be seen goes in: a quad or a batch of triangles wholly
// outside the target (or outside its clip rectangle when it is drawn inside one) is left out, and
// an upright quad that reaches past the edges (a backdrop larger than the view) is cut to them,
// its texture coordinates cut alike, so that it draws the same pixels and nothing more.
class DrawList {
  public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // The target in pixels, for leaving out and cutting what lies outside it (0: keep everything).
    void SetTarget(int width, int height) {
        targetWidth_ = static_cast<float>(width);
        targetHeight_ = static_cast<float>(height);
    }

    // A textured quad given by its four corners (top-left, top-right, bottom-right, bottom-left).
    void AddQuad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                 ClipMode clip = ClipMode::None, Rect clipRect = {}) {
        Vec2 cut[4];
        Vec2 cutUvs[4];
        if (targetWidth_ > 0.0f && targetHeight_ > 0.0f) {
            Rect view = Visible(clip, clipRect);
            float x0, y0, x1, y1;
            Extent(corners, 4, x0, y0, x1, y1);
            if (x1 <= view.x || y1 <= view.y || x0 >= view.x + view.width || y0 >= view.y + view.height)
                return;
            if (Upright(corners) &&
                (x0 < view.x || y0 < view.y || x1 > view.x + view.width || y1 > view.y + view.height)) {
                CutUpright(corners, uvs, view, cut, cutUvs);
                corners = cut;
                uvs = cutUvs;
            }
        }
        std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
        const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
        Begin(texture, clip, clipRect);
        for (std::uint32_t q : quad) indices.push_back(base + q);
        commands.back().indexCount += 6;
    }

    // Triangles whose indices are relative to the first vertex given here.
    void AddTriangles(TextureId texture, const DrawVertex* verts, std::size_t vertexCount,
                      const std::uint32_t* idx, std::size_t indexCount, ClipMode clip = ClipMode::None,
                      Rect clipRect = {}) {
        if (targetWidth_ > 0.0f && targetHeight_ > 0.0f && vertexCount > 0) {
            Rect view = Visible(clip, clipRect);
            float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
            for (std::size_t i = 1; i < vertexCount; ++i) {
                x0 = std::min(x0, verts[i].position.x);
                y0 = std::min(y0, verts[i].position.y);
                x1 = std::max(x1, verts[i].position.x);
                y1 = std::max(y1, verts[i].position.y);
            }
            if (x1 <= view.x || y1 <= view.y || x0 >= view.x + view.width || y0 >= view.y + view.height)
                return;
        }
        std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), verts, verts + vertexCount);
        Begin(texture, clip, clipRect);
        for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
        commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
    }

    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;

  private:
    float targetWidth_ = 0.0f;
    float targetHeight_ = 0.0f;

    // The part of the target a command can touch: the target, within the clip rectangle when it
    // draws inside one.
    Rect Visible(ClipMode clip, const Rect& clipRect) const {
        float x0 = 0.0f, y0 = 0.0f, x1 = targetWidth_, y1 = targetHeight_;
        if (clip == ClipMode::Inside) {
            x0 = std::max(x0, clipRect.x);
            y0 = std::max(y0, clipRect.y);
            x1 = std::min(x1, clipRect.x + clipRect.width);
            y1 = std::min(y1, clipRect.y + clipRect.height);
        }
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static void Extent(const Vec2* p, int n, float& x0, float& y0, float& x1, float& y1) {
        x0 = x1 = p[0].x;
        y0 = y1 = p[0].y;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, p[i].x);
            y0 = std::min(y0, p[i].y);
            x1 = std::max(x1, p[i].x);
            y1 = std::max(y1, p[i].y);
        }
    }
    // Top and bottom edges horizontal, sides vertical (a sprite that is not rotated; it may be
    // mirrored).
    static bool Upright(const Vec2 c[4]) {
        return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
               c[0].x != c[1].x && c[0].y != c[3].y;
    }
    // The upright quad cut to `view`; texture coordinates follow linearly along each side.
    static void CutUpright(const Vec2 c[4], const Vec2 uv[4], const Rect& view, Vec2 out[4], Vec2 outUv[4]) {
        const float xa = c[0].x, xb = c[1].x, ya = c[0].y, yb = c[3].y;  // left/right and top/bottom as given
        auto cutX = [&](float x) { return std::clamp(x, view.x, view.x + view.width); };
        auto cutY = [&](float y) { return std::clamp(y, view.y, view.y + view.height); };
        const float nxa = cutX(xa), nxb = cutX(xb), nya = cutY(ya), nyb = cutY(yb);
        const float ta = (nxa - xa) / (xb - xa), tb = (nxb - xa) / (xb - xa);  // along the top edge
        const float sa = (nya - ya) / (yb - ya), sb = (nyb - ya) / (yb - ya);  // along the left edge
        // The quad's texture is an affine map of (t, s): uv = uv0 + t * (uv1 - uv0) + s * (uv3 - uv0).
        const Vec2 du{uv[1].x - uv[0].x, uv[1].y - uv[0].y};
        const Vec2 dv{uv[3].x - uv[0].x, uv[3].y - uv[0].y};
        auto at = [&](float t, float s) {
            return Vec2{uv[0].x + t * du.x + s * dv.x, uv[0].y + t * du.y + s * dv.y};
        };
        out[0] = {nxa, nya};
        out[1] = {nxb, nya};
        out[2] = {nxb, nyb};
        out[3] = {nxa, nyb};
        outUv[0] = at(ta, sa);
        outUv[1] = at(tb, sa);
        outUv[2] = at(tb, sb);
        outUv[3] = at(ta, sb);
    }

    void Begin(TextureId texture, ClipMode clip, Rect clipRect) {
        if (!commands.empty()) {
            const DrawCommand& last = commands.back();
            if (last.texture == texture && last.clipMode == clip &&
                (clip == ClipMode::None || last.clipRect == clipRect))
                return;
        }
        DrawCommand c;
        c.texture = texture;
        c.firstIndex = static_cast<std::uint32_t>(indices.size());
        c.clipMode = clip;
        c.clipRect = clipRect;
        commands.push_back(c);
    }
};

}  // namespace engine
