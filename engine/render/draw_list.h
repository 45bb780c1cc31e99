#pragma once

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
class DrawList {
  public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // A textured quad given by its four corners (top-left, top-right, bottom-right, bottom-left).
    void AddQuad(TextureId texture, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                 ClipMode clip = ClipMode::None, Rect clipRect = {}) {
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
