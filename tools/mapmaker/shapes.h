// Present-day land pieces read from a polygon shapefile: each record is one
// piece on one plate, with the ages between which it exists.
#pragma once

#include <string>
#include <vector>

#include "site_table.h"

namespace mapmaker {

using Ring = std::vector<LonLat>;

struct LandPiece {
    int plate = 0;
    double fromAge = 0;  // appears at this age (exists for ages <= fromAge)
    double toAge = 0;    // disappears at this age; <= 0 means it still exists today
    std::vector<Ring> rings;  // closed implicitly; inside by the even-odd rule

    // A piece exists at ages toAge < age <= fromAge, and at every age down to
    // the present when toAge <= 0. Ages are compared to the nearest 1e-6 Ma, so
    // a piece that appears at 10 Ma is on the 10 Ma map.
    bool existsAt(double ageMa) const;
};

// Reads the polygons of a shapefile (path with or without ".shp") and their
// PLATEID1, FROMAGE and TOAGE attributes. Throws std::runtime_error when the
// files cannot be read or are not polygons with those attributes.
std::vector<LandPiece> loadLandPieces(const std::string& shpPath);

}  // namespace mapmaker
