// A picture stored in pieces (transparent margins trimmed, a big picture in tiles; the atlas
// packer's cut) draws as the whole picture would: same pixels, same bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "tools/atlas_pack/picture_pieces.h"

namespace engine {
namespace {

constexpr int kPad = 2;

// A soft-edged blob with a colour ramp, in a picture with wide transparent margins.
atlas::Picture Blob() {
    atlas::Picture p;
    p.width = 40;
    p.height = 30;
    p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const float d = std::hypot((x - 17.0f) / 9.0f, (y - 14.0f) / 6.0f);
            const float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            px[0] = static_cast<std::uint8_t>(40 + x * 5);
            px[1] = static_cast<std::uint8_t>(200 - y * 5);
            px[2] = 90;
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return p;
}

// The picture in one piece with a border repeating its edge (how it was stored untrimmed).
atlas::Piece WholePiece(const atlas::Picture& p) {
    atlas::Piece piece{0, 0, p.width, p.height, {}};
    piece.pixels.width = p.width + 2 * kPad;
    piece.pixels.height = p.height + 2 * kPad;
    piece.pixels.rgba.resize(static_cast<std::size_t>(piece.pixels.width) * piece.pixels.height * 4);
    for (int y = 0; y < piece.pixels.height; ++y)
        for (int x = 0; x < piece.pixels.width; ++x) {
            const int sx = std::clamp(x - kPad, 0, p.width - 1), sy = std::clamp(y - kPad, 0, p.height - 1);
            std::copy_n(&p.rgba[(static_cast<std::size_t>(sy) * p.width + sx) * 4], 4,
                        &piece.pixels.rgba[(static_cast<std::size_t>(y) * piece.pixels.width + x) * 4]);
        }
    return piece;
}

Image ToImage(const atlas::Picture& p) {
    Image img;
    img.Resize(p.width, p.height);
    img.pixels = p.rgba;
    return img;
}

// The sprite as the sprite library makes it from the packer's pieces, each piece on a texture of
// its own (border included).
Sprite FromPieces(const std::vector<atlas::Piece>& pieces, int width, int height, TextureStore& store) {
    Sprite s;
    s.name = "blob";
    s.pixelsPerUnit = 10.0f;
    s.size = {static_cast<float>(width), static_cast<float>(height)};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const atlas::Piece& piece = pieces[i];
        SpritePart part;
        part.texture = store.Add("piece" + std::to_string(i), ToImage(piece.pixels));
        part.region = {static_cast<float>(kPad), static_cast<float>(kPad), static_cast<float>(piece.width),
                       static_cast<float>(piece.height)};
        part.at = {static_cast<float>(piece.x), static_cast<float>(piece.y)};
        part.textureWidth = piece.pixels.width;
        part.textureHeight = piece.pixels.height;
        if (i == 0) {
            s.texture = part.texture;
            s.region = part.region;
            s.at = part.at;
            s.textureWidth = part.textureWidth;
            s.textureHeight = part.textureHeight;
        } else {
            s.moreParts.push_back(part);
        }
    }
    return s;
}

Image Draw(const Sprite& sprite, const TextureStore& store) {
    // Turned, scaled and not aligned to pixels, as a scene would draw it.
    const float angle = 0.35f, scale = 1.7f;
    const Vec2 centre{33.3f, 25.6f};
    const Vec2 half = sprite.SizeInUnits() * 0.5f * 10.0f * scale;
    const Vec2 ax{std::cos(angle), std::sin(angle)}, ay{-std::sin(angle), std::cos(angle)};
    const Vec2 corners[4] = {centre - ax * half.x - ay * half.y, centre + ax * half.x - ay * half.y,
                             centre + ax * half.x + ay * half.y, centre - ax * half.x + ay * half.y};
    DrawList list;
    AddSpriteQuads(list, sprite, corners, Color::White());
    Image target;
    target.Resize(72, 56);
    RenderSoftware(list, store, target, {0.2f, 0.3f, 0.4f, 1.0f});
    return target;
}

int LargestDifference(const Image& a, const Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
    }
    return most;
}

TEST(StoredPieces, TrimmedAndTiledPicturesDrawAsTheWholeOne) {
    const atlas::Picture blob = Blob();
    TextureStore store;
    const Sprite whole = FromPieces({WholePiece(blob)}, blob.width, blob.height, store);
    ASSERT_TRUE(whole.Whole());
    const Image reference = Draw(whole, store);

    const std::vector<atlas::Piece> trimmed = atlas::CutPicture(blob, 1000, kPad);
    ASSERT_EQ(trimmed.size(), 1u);
    EXPECT_LT(trimmed[0].width * trimmed[0].height, blob.width * blob.height / 2);
    const Sprite trimmedSprite = FromPieces(trimmed, blob.width, blob.height, store);
    EXPECT_FALSE(trimmedSprite.Whole());
    EXPECT_LE(LargestDifference(Draw(trimmedSprite, store), reference), 2);

    const std::vector<atlas::Piece> tiles = atlas::CutPicture(blob, 9, kPad);
    ASSERT_GT(tiles.size(), 3u);
    const Sprite tiled = FromPieces(tiles, blob.width, blob.height, store);
    // Where a tile's trimmed edge meets its neighbour, the neighbour's faintest half-pixel fringe
    // is not drawn.
    EXPECT_LE(LargestDifference(Draw(tiled, store), reference), 4);

    // Sizes and corners in units are the whole picture's.
    for (const Sprite* s : {&trimmedSprite, &tiled}) {
        EXPECT_FLOAT_EQ(s->SizeInUnits().x, 4.0f);
        EXPECT_FLOAT_EQ(s->SizeInUnits().y, 3.0f);
        EXPECT_FLOAT_EQ(s->Left(), -2.0f);
        EXPECT_FLOAT_EQ(s->Top(), 1.5f);
    }
}

}  // namespace
}  // namespace engine
