// The three marked sites: their places on the map of every reconstruction
// index to the nearest whole degree (east and north positive), and where the
// dots are drawn.
#pragma once

#include <array>

namespace mapmaker {

struct LonLat {
    double lon;
    double lat;
};

inline constexpr int kReconstructionCount = 35;
inline constexpr std::array<const char*, 3> kSiteNames{"1st", "2nd", "3rd"};

// kSitePlaces[index][site]
inline constexpr std::array<std::array<LonLat, 3>, kReconstructionCount> kSitePlaces{{
    {{{6, 30}, {16, 10}, {-71, -20}}},     //  0 Ma
    {{{4, 29}, {14, 10}, {-71, -21}}},     //  5
    {{{3, 29}, {13, 9}, {-70, -22}}},      // 10
    {{{1, 28}, {11, 8}, {-70, -23}}},      // 15
    {{{-1, 27}, {10, 7}, {-69, -24}}},     // 20
    {{{-1, 26}, {8, 7}, {-69, -25}}},      // 25
    {{{-2, 25}, {7, 5}, {-69, -25}}},      // 30
    {{{-4, 24}, {5, 4}, {-69, -25}}},      // 35
    {{{-5, 23}, {3, 3}, {-69, -26}}},      // 40
    {{{-7, 23}, {2, 3}, {-69, -25}}},      // 45
    {{{-8, 23}, {1, 3}, {-69, -25}}},      // 50
    {{{-9, 22}, {-1, 2}, {-69, -25}}},     // 55
    {{{-10, 21}, {-3, 0}, {-70, -26}}},    // 60
    {{{-12, 19}, {-4, -1}, {-71, -26}}},   // 65
    {{{-13, 18}, {-6, -3}, {-72, -25}}},   // 70
    {{{-13, 15}, {-8, -6}, {-73, -25}}},   // 75
    {{{-14, 12}, {-10, -9}, {-74, -24}}},  // 80
    {{{-16, 11}, {-13, -11}, {-76, -24}}}, // 85
    {{{-18, 10}, {-16, -12}, {-77, -25}}}, // 90
    {{{-20, 9}, {-19, -13}, {-79, -25}}},  // 95
    {{{-22, 8}, {-21, -13}, {-79, -26}}},  // 100
    {{{-24, 9}, {-25, -13}, {-81, -25}}},  // 105
    {{{-26, 9}, {-28, -12}, {-82, -25}}},  // 110
    {{{-28, 9}, {-31, -13}, {-82, -25}}},  // 115
    {{{-29, 8}, {-32, -13}, {-82, -25}}},  // 120
    {{{-31, 7}, {-34, -15}, {-82, -28}}},  // 125
    {{{-32, 6}, {-35, -16}, {-83, -30}}},  // 130
    {{{-34, 5}, {-36, -16}, {-84, -31}}},  // 135
    {{{-35, 5}, {-37, -16}, {-85, -31}}},  // 140
    {{{-36, 6}, {-38, -16}, {-85, -30}}},  // 145
    {{{-37, 7}, {-40, -15}, {-87, -28}}},  // 150
    {{{-40, 9}, {-42, -12}, {-87, -29}}},  // 155
    {{{-43, 11}, {-43, -11}, {-87, -31}}}, // 160
    {{{-45, 15}, {-45, -7}, {-87, -28}}},  // 165
    {{{-47, 20}, {-47, -2}, {-88, -25}}},  // 170
}};

// Where the maker draws each dot: the places above, but for "3rd" at the
// present day, whose whole-degree place lies 0.9 degrees out to sea from the
// plate model's coastline (70.1W at 20S): that dot stands on the coast line.
inline constexpr std::array<std::array<LonLat, 3>, kReconstructionCount> kDotPlaces = [] {
    auto places = kSitePlaces;
    places[0][2] = {-70.1, -20};
    return places;
}();

// Plate that carries each site in the rotation model.
inline constexpr std::array<int, 3> kSitePlates{701, 701, 201};

}  // namespace mapmaker
