#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace minigames::mg04 {

// The kinds of clothing, in the order of each colour's pictures.
enum class ClothingType : std::int32_t {
    Tshirt = 0,
    Dress = 1,
    Glove = 2,
    Sock = 3,
    Underpants = 4,
    SleevelessShirt = 5,
    Scarf = 6,
    Shorts = 7,
    Hat = 8,
};
inline constexpr int kClothingTypeCount = 9;

// One clothespin on a piece: its local place and the piece's turn (degrees about the view axis).
struct ClothespinPlace {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// Where the pins of one kind of clothing go; their number is the number of pins it shows.
struct Clothespindata {
    std::vector<ClothespinPlace> PositionAndRotationData;
};

// The pins of every kind, indexed by ClothingType value. Only the glove is turned (157 degrees).
struct ClothespinDataDefinition {
    static const std::array<Clothespindata, kClothingTypeCount>& Data() {
        static const std::array<Clothespindata, kClothingTypeCount> data{{
            {{{1.08f, 1.72f, 0.0f}, {-0.95f, 1.72f, 0.0f}}},
            {{{1.02f, 2.0f, 0.0f}, {-0.95f, 2.0f, 0.0f}}},
            {{{-0.11f, 1.72f, 157.0f}}},
            {{{0.32f, 1.62f, 0.0f}}},
            {{{1.23f, 1.64f, 0.0f}, {-1.23f, 1.64f, 0.0f}}},
            {{{0.81f, 1.93f, 0.0f}, {-0.81f, 1.93f, 0.0f}}},
            {{{0.0f, 2.08f, 0.0f}}},
            {{{-0.94f, 1.70f, 0.0f}, {0.94f, 1.70f, 0.0f}}},
            {{{0.0f, 1.85f, 0.0f}}},
        }};
        return data;
    }
    static const Clothespindata& Of(ClothingType t) { return Data()[static_cast<std::size_t>(t)]; }
};

}  // namespace minigames::mg04
