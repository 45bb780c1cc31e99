// Drawing many small rotated sprites with the software renderer into a 1280x720 picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/render/software_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 10000;
// Side of a drawn sprite in pixels; the 32-pixel badges are therefore shrunk to three quarters.
constexpr float kSize = 24.0f;

// A round badge with a soft transparent border, like most sprites.
Image MakeBadge(int size, Color tint) {
    Image img;
    img.Resize(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Opaque inside, fading over the last pixel before the radius. With size 32, r is 16:
            // pixel (31, 16) has d of about 15.51, so a is about 0.49 and the stored alpha 125; a
            // corner pixel gets 0.
            float a = Clamp01(r - d);
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(tint.r * 255);
            // Green rises from half strength in row 0 to nearly full in the last row. Colour is
            // not multiplied by alpha.
            p[1] = static_cast<std::uint8_t>(tint.g * 255 * (0.5f + 0.5f * y / size));
            p[2] = static_cast<std::uint8_t>(tint.b * 255);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return img;
}

// `textures` different pictures, picked at random per sprite (so neighbours rarely batch).
void FillSprites(DrawList& list, TextureStore& store, int textures) {
    const Color tints[4] = {{1, 0.3f, 0.2f}, {0.2f, 0.6f, 1}, {1, 0.9f, 0.2f}, {0.4f, 1, 0.4f}};
    // Room for eight ids, so textures must be from 1 to 8; zero would also divide by zero in the
    // pick below.
    TextureId ids[8];
    for (int i = 0; i < textures; ++i)
        ids[i] = store.Add("badge" + std::to_string(i), MakeBadge(32, tints[i % 4]));
    // A fixed seed, so repeated runs draw the same scene.
    std::mt19937 rng(7);
    // Centres may lie up to 24 pixels outside the picture. A sprite reaches at most about 17 from
    // its centre, so some are cut by the edge and a few fall wholly outside.
    std::uniform_real_distribution<float> px(-kSize, kWidth + kSize), py(-kSize, kHeight + kSize),
        angle(0, 360);
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < kSprites; ++i) {
        Affine2D m = Affine2D::TRS({px(rng), py(rng)}, angle(rng), {1, 1});
        float h = kSize * 0.5f;
        const Vec2 corners[4] = {m.Apply({-h, -h}), m.Apply({h, -h}), m.Apply({h, h}), m.Apply({-h, h})};
        list.AddQuad(ids[rng() % textures], corners, uvs, Color::White());
    }
}

// The draw list is built once, outside the timed loop; an iteration is one RenderSoftware call
// into the same target.
void RunFrames(benchmark::State& state, int textures) {
    TextureStore store;
    DrawList list;
    FillSprites(list, store, textures);
    Image target;
    target.Resize(kWidth, kHeight);
    for (auto _ : state) {
        RenderSoftware(list, store, target, {0.5f, 0.8f, 1.0f, 1.0f});
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.counters["sprites"] = kSprites;
    state.counters["draw_commands"] = static_cast<double>(list.commands.size());
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
    // The value 1 is multiplied by the iterations and divided by the elapsed time, which gives
    // frames per second.
    state.counters["frames_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SpritesOneAtlas(benchmark::State& state) {
    RunFrames(state, 1);
}
void BM_SpritesEightTextures(benchmark::State& state) {
    RunFrames(state, 8);
}

// An empty draw list leaves only the background, the fixed cost contained in the sprite
// benchmarks' times.
void BM_FullScreenClearOnly(benchmark::State& state) {
    TextureStore store;
    DrawList list;
    Image target;
    target.Resize(kWidth, kHeight);
    for (auto _ : state) {
        RenderSoftware(list, store, target, {0.5f, 0.8f, 1.0f, 1.0f});
        benchmark::DoNotOptimize(target.pixels.data());
    }
}

}  // namespace

BENCHMARK(BM_SpritesOneAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesEightTextures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
