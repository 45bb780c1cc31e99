#include "backends/sdl/software_triangle_split.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "backends/sdl/draw_list_presenter.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_store.h"

namespace sdlapp {
namespace {

constexpr int kPageWidth = 4096;
constexpr int kPageHeight = 1024;

// A parallelogram on screen whose texture coordinates are an affine image of its positions:
// origin + u * across + v * down shows texture coordinates (u0 + u * du, v0 + v * dv).
struct Parallelogram {
    SDL_FPoint origin, across, down;
    float u0, du, v0, dv;

    SDL_Vertex Corner(float u, float v) const {
        return {{origin.x + u * across.x + v * down.x, origin.y + u * across.y + v * down.y},
                {255, 255, 255, 255},
                {u0 + u * du, v0 + v * dv}};
    }
    std::vector<SDL_Vertex> Quad() const { return {Corner(0, 0), Corner(1, 0), Corner(1, 1), Corner(0, 1)}; }
    // The texture coordinates this shape shows at screen point p.
    SDL_FPoint UvAt(SDL_FPoint p) const {
        float det = across.x * down.y - across.y * down.x;
        float dx = p.x - origin.x, dy = p.y - origin.y;
        float u = (dx * down.y - dy * down.x) / det;
        float v = (across.x * dy - across.y * dx) / det;
        return {u0 + u * du, v0 + v * dv};
    }
};

const std::vector<int> kQuadIndices{0, 1, 2, 0, 2, 3};
// Most of a 960 x 540 screen, a little off upright, showing the right half of a 4096-wide page.
const Parallelogram kLeaning{{40, 10}, {900, 20}, {-15, 500}, 0.5f, 0.5f, 0.0f, 1.0f};

double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     double(b.position.y - a.position.y) * (c.position.x - a.position.x));
}

TEST(SoftwareTriangleSplitTest, LeavesWhatTheRendererDrawsSafely) {
    const struct {
        const char* name;
        Parallelogram shape;
    } cases[] = {
        {"upright quad over a whole page (the rectangle path)", {{0, 0}, {960, 0}, {0, 540}, 0, 1, 0, 1}},
        {"small leaning quad", {{100, 100}, {60, 8}, {-5, 60}, 0.9f, 0.05f, 0.8f, 0.2f}},
        {"large leaning quad of a small texture region",
         {{0, 0}, {900, 20}, {-15, 500}, 0, 0.002f, 0, 0.002f}},
    };
    SoftwareTriangleSplit split;
    for (const auto& c : cases) {
        std::vector<SDL_Vertex> v = c.shape.Quad();
        EXPECT_FALSE(split.Split(v.data(), 4, kQuadIndices.data(), 6, kPageWidth, kPageHeight)) << c.name;
    }
}

// A large leaning quad is cut into pieces that each fit, cover the same area, and show the same
// texture coordinates everywhere; an upright quad in the same call is passed on as it was.
TEST(SoftwareTriangleSplitTest, CutsLargeTrianglesIntoPiecesThatFitAndShowTheSamePicture) {
    std::vector<SDL_Vertex> v = kLeaning.Quad();
    Parallelogram upright{{0, 600}, {300, 0}, {0, 200}, 0, 1, 0, 1};
    for (const SDL_Vertex& u : upright.Quad()) v.push_back(u);
    std::vector<int> indices = kQuadIndices;
    for (int i : kQuadIndices) indices.push_back(i + 4);

    SoftwareTriangleSplit split;
    ASSERT_TRUE(split.Split(v.data(), static_cast<int>(v.size()), indices.data(),
                            static_cast<int>(indices.size()), kPageWidth, kPageHeight));
    const std::vector<SDL_Vertex>& out = split.Vertices();
    const std::vector<int>& tri = split.Indices();
    ASSERT_EQ(tri.size() % 3, 0u);
    ASSERT_GE(tri.size(), 6u);
    EXPECT_EQ(std::vector<int>(tri.end() - 6, tri.end()),
              std::vector<int>(indices.begin() + 6, indices.end()))
        << "the upright quad keeps its corners, so the renderer still draws it as a rectangle";

    double area = 0.0;
    for (std::size_t i = 0; i + 6 < tri.size(); i += 3) {
        const SDL_Vertex &a = out[tri[i]], &b = out[tri[i + 1]], &c = out[tri[i + 2]];
        EXPECT_TRUE(SoftwareTriangleSplit::Fits(a, b, c, kPageWidth, kPageHeight)) << "piece " << i / 3;
        area += TwiceArea(a, b, c);
        for (const SDL_Vertex* p : {&a, &b, &c}) {
            SDL_FPoint uv = kLeaning.UvAt(p->position);
            EXPECT_NEAR(p->tex_coord.x, uv.x, 1e-4);
            EXPECT_NEAR(p->tex_coord.y, uv.y, 1e-4);
        }
    }
    EXPECT_NEAR(area, TwiceArea(v[0], v[1], v[2]) + TwiceArea(v[0], v[2], v[3]), 1.0);
}

// The same leaning quad through SDL's own software renderer: every sampled pixel shows the texel
// it should (without the cut, SDL 2.26 reads far outside the page, or crashes).
TEST(SoftwareTriangleSplitTest, SoftwareRendererDrawsALargeLeaningQuadFromTheRightTexels) {
    constexpr int W = 960, H = 540;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();

    // Each texel tells where it is: red is x / 16, green is y / 4.
    engine::Image page;
    page.Resize(kPageWidth, kPageHeight);
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x) {
            std::uint8_t* p = page.At(x, y);
            p[0] = static_cast<std::uint8_t>(x / 16);
            p[1] = static_cast<std::uint8_t>(y / 4);
            p[3] = 255;
        }
    engine::TextureStore store;
    engine::TextureId id = store.Add("page", std::move(page));
    engine::DrawList list;
    engine::Vec2 corners[4], uvs[4];
    std::vector<SDL_Vertex> quad = kLeaning.Quad();
    for (int i = 0; i < 4; ++i) {
        corners[i] = {quad[i].position.x, quad[i].position.y};
        uvs[i] = {quad[i].tex_coord.x, quad[i].tex_coord.y};
    }
    list.AddQuad(id, corners, uvs, engine::Color{});
    {
        DrawListPresenter presenter(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        presenter.Draw(list, store, W, H);
        SDL_RenderPresent(renderer);
    }
    std::vector<std::uint8_t> pixels(W * H * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), W * 4), 0)
        << SDL_GetError();
    int wrong = 0;
    for (float s = 0.05f; s < 1.0f; s += 0.1f)
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SDL_Vertex at = kLeaning.Corner(s, t);
            int x = static_cast<int>(at.position.x), y = static_cast<int>(at.position.y);
            SDL_FPoint uv = kLeaning.UvAt({x + 0.5f, y + 0.5f});
            const std::uint8_t* p = pixels.data() + (y * W + x) * 4;
            int red = static_cast<int>(uv.x * kPageWidth) / 16,
                green = static_cast<int>(uv.y * kPageHeight) / 4;
            if (std::abs(p[0] - red) > 2 || std::abs(p[1] - green) > 2) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y << " shows " << int(p[0]) << "," << int(p[1])
                              << ", wants " << red << "," << green;
            }
        }
    EXPECT_EQ(wrong, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace sdlapp
