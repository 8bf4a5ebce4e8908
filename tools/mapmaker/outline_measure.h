// How thick a finished map's land outlines are, seen from the land.
//
// Only the map interior counts. Grid lines and the map edges (interior columns
// or rows black from edge to edge) and the site dots (the light-green fill and
// every black pixel within two pixels of it) are walls: no walk enters them.
// An olive pixel lies along an outline when its left, right, upper or lower
// neighbour is black and no wall.
//
// Two walks from such a pixel to the sea (a white pixel), left, right, up or
// down, count the black pixels they step on:
// - straight: the pixel's four straight walks through black pixels only, each
//   ending on the first pixel that is not black; the fewest black pixels of
//   those that end on white. A pixel with none (it lies along a line between
//   pieces, or walls stand between it and the sea) is left out.
// - winding: the fewest black pixels on any walk over olive and black pixels.
//   A pixel from which no walk reaches the sea (all land between the grid
//   lines around it) is left out.
// A pixel is thick by a walk when that walk steps on 3 or more black pixels.
#pragma once

#include "image_format.h"

namespace mapmaker {

struct OutlineFigure {
    int straightCounted = 0;  // olive pixels along an outline with a straight walk to the sea
    int straightThick = 0;
    int windingCounted = 0;   // olive pixels along an outline with any walk to the sea
    int windingThick = 0;
    int landlocked = 0;       // olive pixels along an outline with no walk to the sea

    // The share of thick pixels by the straight walks: the map's outline figure.
    double share() const { return straightCounted == 0 ? 0.0 : double(straightThick) / straightCounted; }
    double windingShare() const { return windingCounted == 0 ? 0.0 : double(windingThick) / windingCounted; }
};

// Throws std::invalid_argument unless the map is 390 or 391 rows high.
OutlineFigure measureOutlines(const recon::Image& map);

}  // namespace mapmaker
