#pragma once

#include <SDL.h>

#include <vector>

namespace sdlapp {

// SDL 2.26's software renderer fills a textured triangle with 32-bit fixed-point sums: once a
// texel coordinate times eight times the triangle's area in pixels passes 2^31, it samples far
// outside the texture (wrong pixels, or a crash on a large atlas page). Upright quads take its
// rectangle path instead and are safe. This keeps every other textured triangle under the limit
// by halving it along its longest edge until each piece fits.
class SoftwareTriangleSplit {
  public:
    // A texel coordinate times eight times a triangle's pixel area stays below this (half of
    // 2^31, for the rounding of the rasteriser's integer corners).
    static constexpr double kLimit = 1073741824.0;

    SoftwareTriangleSplit() {
        vertices_.reserve(4096);
        indices_.reserve(8192);
    }

    // Rewrites `count` indexed triangles of one draw call for a texture of `width` x `height`
    // texels. Returns false when every triangle already fits (draw the input as it is); otherwise
    // Vertices() and Indices() hold the call to make instead.
    bool Split(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, int width,
               int height);

    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    // Whether the triangle a, b, c of a `width` x `height` texture is safe for the triangle filler.
    static bool Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height);
    // Whether triangles (a, b, c) and (d, e, f) make an upright rectangle of one colour, which the
    // renderer draws with its rectangle path.
    static bool UprightQuad(const SDL_Vertex* v, const int* first, const int* second);

  private:
    void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdlapp
