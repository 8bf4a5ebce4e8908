// The land layer of a map: every land piece that exists at the map's age,
// carried to its place by the globe rotation composed with its plate's
// rotation, filled in olive and outlined in black, clipped to the map interior
// (180W..180E, 80S..80N).
//
// The fill is sampled backwards: each interior pixel's centre is turned back
// to present-day coordinates with the inverse rotation of every piece whose
// forward bounding box holds it, and tested against that piece's present-day
// polygon (planar in longitude and latitude, even-odd rule). Rings that cross
// the 180 degree meridian or enclose a pole after rotation therefore need no
// special case in the fill. A pixel covered by several pieces shows the one
// that comes last in the file.
//
// Outlines are one pixel wide and drawn once. A coast is black on the land
// pixels beside the sea. Where two pieces meet, the line lies on the pixels of
// the piece that comes later in the file (the one on top), so one line parts
// their olive, not one from each side. A piece or part of one too thin to hold
// the pixel centres around it is traced forwards, as a polyline one pixel wide
// split where it crosses the 180 degree meridian, on the pixels that hold no
// later piece and have no pixel of its own piece within one pixel (diagonals
// too): it shows as its outline even when it holds no pixel centre at all, and
// it never doubles an outline that its own pixels already show.
//
// Seams are not outlined: present-day polygons are cut along the 180 degree
// meridian and along meridians running to a pole (East Antarctica, Chukotka,
// Fiji), and the pole itself is stretched into an edge along 90S. Such cuts
// are no coastline and no boundary between pieces on the globe, so the edges
// lying on them draw no line, and pieces of one plate that meet along such a
// cut count as one piece for the outlines.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

#include "image_format.h"
#include "projection.h"
#include "quaternion.h"
#include "rotation_model.h"
#include "shapes.h"

namespace mapmaker {

// Land pieces prepared for drawing at any age: edge bins for the inside test
// and densified boundaries for bounding boxes and outlines.
class PreparedLand {
public:
    explicit PreparedLand(std::vector<LandPiece> pieces);

    const std::vector<LandPiece>& pieces() const { return pieces_; }
    // Pieces joined across a seam share a group (the lowest piece index among them).
    std::int32_t group(std::size_t i) const { return group_[i]; }

    // Whether the present-day point lies inside piece `i` (even-odd rule).
    bool contains(std::size_t i, double lonDeg, double latDeg) const;

    struct Prepared {
        double lonMin, lonMax, latMin, latMax;  // present-day bounding box
        double binHeight;
        std::vector<std::uint32_t> binStart;    // edges of bin b: binEdges[binStart[b] .. binStart[b + 1])
        std::vector<std::uint32_t> binEdges;
        std::vector<double> edges;              // x1, y1, x2, y2 per edge
        std::vector<std::vector<Vec3>> densified;  // per ring, closed implicitly
        std::vector<std::vector<char>> seamStep;   // per ring: the step from point k to k + 1 lies on a seam
    };
    const Prepared& prepared(std::size_t i) const { return prepared_[i]; }

private:
    std::vector<LandPiece> pieces_;
    std::vector<Prepared> prepared_;
    std::vector<std::int32_t> group_;
};

// Which land piece covers which pixel, and the resulting colours.
struct LandLayer {
    int width = 0;
    int height = 0;
    std::vector<std::int32_t> piece;   // per pixel, top row first: piece index, or -1 for sea and outside the map
    std::vector<std::uint8_t> colour;  // per pixel: recon::White, recon::Olive or recon::Black

    std::int32_t pieceAt(int column, int row) const { return piece[std::size_t(row) * std::size_t(width) + std::size_t(column)]; }
    std::uint8_t colourAt(int column, int row) const { return colour[std::size_t(row) * std::size_t(width) + std::size_t(column)]; }
};

// The map interior: pixels whose centres lie within 180W..180E and 80S..80N.
struct Interior {
    int firstColumn, lastColumn, firstRow, lastRow;
    static Interior forHeight(int height);
};

// The land of age `ageMa` on a map of `height` rows (width kMapWidth), each piece
// placed by globe * model.rotation(piece.plate, ageMa).
LandLayer renderLand(const PreparedLand& land, const RotationModel& model, const Quaternion& globe, double ageMa,
                     int height);

// Paints the land layer's olive and black pixels onto the canvas (white pixels are left alone).
void paintLand(QImage& canvas, const LandLayer& layer);

// Reference for checks: the piece shown at a map position, found by turning
// the position back once per plate and testing the whole present-day polygon
// of every piece that exists at the age, with no bins and no forward bounding
// boxes (-1 for sea; the last piece in the file where several cover it).
class LandReference {
public:
    LandReference(const PreparedLand& land, const RotationModel& model, const Quaternion& globe, double ageMa);
    std::int32_t pieceAt(double lonDeg, double latDeg) const;

private:
    struct Plate {
        Quaternion back;
        std::vector<std::size_t> pieces;
    };
    const PreparedLand& land_;
    std::vector<Plate> plates_;
};

}  // namespace mapmaker
