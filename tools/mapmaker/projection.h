// Plate carrée placement of longitude/latitude on the map picture, one set of
// constants per picture height.
#pragma once

#include <cmath>

namespace mapmaker {

inline constexpr int kMapWidth = 750;

// Maps of these reconstruction indexes are one row shorter.
constexpr int mapHeight(int index)
{
    return ((index >= 4 && index <= 9) || (index >= 16 && index <= 19)) ? 390 : 391;
}

struct Projection {
    double column0;       // column of longitude 0
    double columnsPerDeg;
    double row0;          // row of latitude 0
    double rowsPerDeg;

    static constexpr Projection forHeight(int height)
    {
        return height == 390 ? Projection{376.5, 1.8110, 173.9, 1.8071}
                             : Projection{375.7, 1.8147, 174.4, 1.8122};
    }

    // Exact (fractional) position; the pixel is the nearest one.
    double column(double lonDeg) const { return column0 + columnsPerDeg * lonDeg; }
    double row(double latDeg) const { return row0 - rowsPerDeg * latDeg; }
    int pixelColumn(double lonDeg) const { return int(std::lround(column(lonDeg))); }
    int pixelRow(double latDeg) const { return int(std::lround(row(latDeg))); }
};

}  // namespace mapmaker
