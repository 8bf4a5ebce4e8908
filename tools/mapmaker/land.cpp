/*
 * Turns the plate model's land pieces, polygons given in present-day longitude and latitude with a
 * plate and an age span, into map pixels. PreparedLand is built once: it indexes each piece's
 * edges in latitude bins for the inside test, samples its boundary as unit vectors with seam
 * flags, and groups pieces that meet along a cut meridian. For an age, renderLand turns each
 * living piece by G times its plate rotation. It maps the piece's outline forwards to bound the
 * pixels to test, then maps pixel centres backwards and tests them, so later pieces cover earlier
 * ones. paintLand copies the result onto a canvas, and LandReference answers the same "which piece
 * is here" question for a single point.
 */
#include "land.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "furniture.h"

namespace mapmaker {

namespace {

// A piece 10 degrees tall gets 50 bins; the count is kept within 1..4096.
constexpr double kBinHeightDeg = 0.2;    // latitude bins of the inside test
constexpr double kDensifyStepDeg = 0.25; // boundary points for boxes and outlines
constexpr double kBoxMarginDeg = 0.1;

struct LonRange {
    // Ring boxes in renderLand are built by adding wrapped steps, so a ring crossing the 180
    // degree meridian gives, say, 170..190 rather than -180..180.
    double lo, hi;  // unwrapped: lo may be below -180, hi above 180
};

// Exact comparison: only vertices stored at exactly plus or minus 90 count.
bool atPole(const LonLat& p) { return std::abs(p.lat) == 90.0; }

// An edge on a cut of the planar polygons rather than on a real boundary.
bool isSeam(const LonLat& a, const LonLat& b)
{
    // An edge along a pole, a meridian edge at exactly 180 degrees, or a meridian edge touching a
    // pole belongs to a polygon cut, not a coastline; such edges are neither drawn as outline nor
    // left apart when grouping pieces.
    if (atPole(a) && atPole(b))
        return true;
    if (a.lon != b.lon)
        return false;
    return std::abs(a.lon) == 180.0 || atPole(a) || atPole(b);
}

// Union-find root with path halving; the union below makes the smaller index the root, so a
// group's id is its lowest piece index.
std::int32_t findRoot(std::vector<std::int32_t>& parent, std::int32_t i)
{
    while (parent[std::size_t(i)] != i)
        i = parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
    return i;
}

}  // namespace

// Only pixel columns whose centres lie within -180..180 and rows within 80N..80S: ceil and floor
// keep the interior inside the map edges.
Interior Interior::forHeight(int height)
{
    const Projection pj = Projection::forHeight(height);
    Interior in{};
    in.firstColumn = int(std::ceil(pj.column(-180.0)));
    in.lastColumn = int(std::floor(pj.column(180.0)));
    in.firstRow = int(std::ceil(pj.row(80.0)));
    in.lastRow = int(std::floor(pj.row(-80.0)));
    return in;
}

// Per piece: a lon/lat bounding box, a flat edge list of four doubles per edge (the last vertex
// joins back to the first), boundary samples, and a binned edge index.
PreparedLand::PreparedLand(std::vector<LandPiece> pieces) : pieces_(std::move(pieces))
{
    prepared_.resize(pieces_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const LandPiece& piece = pieces_[i];
        Prepared& p = prepared_[i];
        p.lonMin = p.latMin = 1e9;
        p.lonMax = p.latMax = -1e9;
        for (const Ring& ring : piece.rings) {
            for (const LonLat& v : ring) {
                p.lonMin = std::min(p.lonMin, v.lon);
                p.lonMax = std::max(p.lonMax, v.lon);
                p.latMin = std::min(p.latMin, v.lat);
                p.latMax = std::max(p.latMax, v.lat);
            }
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const LonLat a = ring[k], b = ring[(k + 1) % ring.size()];
                p.edges.insert(p.edges.end(), {a.lon, a.lat, b.lon, b.lat});
            }
            // Each edge is cut into steps of at most 0.25 degrees in its larger coordinate, e.g.
            // an edge 1 degree long in longitude gives 4 samples; its end point is left out
            // because it is the next edge's start.
            std::vector<Vec3> dense;
            std::vector<char> seam;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const LonLat a = ring[k], b = ring[(k + 1) % ring.size()];
                const double span = std::max(std::abs(b.lon - a.lon), std::abs(b.lat - a.lat));
                const int steps = std::max(1, int(std::ceil(span / kDensifyStepDeg)));
                const char onSeam = isSeam(a, b) ? 1 : 0;
                for (int s = 0; s < steps; ++s) {
                    const double f = double(s) / steps;
                    dense.push_back(unitVector(a.lon + f * (b.lon - a.lon), a.lat + f * (b.lat - a.lat)));
                    seam.push_back(onSeam);
                }
            }
            p.densified.push_back(std::move(dense));
            p.seamStep.push_back(std::move(seam));
        }
        // A piece with no rings keeps an empty binStart, which makes contains return false for it.
        if (piece.rings.empty())
            continue;
        const std::size_t binCount =
            std::clamp<std::size_t>(std::size_t(std::ceil((p.latMax - p.latMin) / kBinHeightDeg)), 1, 4096);
        // The floor of 1e-12 keeps a piece with no height in latitude from dividing by zero in
        // binOf.
        p.binHeight = std::max((p.latMax - p.latMin) / double(binCount), 1e-12);
        const auto binOf = [&](double lat) {
            return std::min(binCount - 1, std::size_t(std::max(0.0, (lat - p.latMin) / p.binHeight)));
        };
        // Counting sort into a compressed table: counts[b + 1] first counts the edges reaching bin
        // b, the running sum turns them into bin starts, then each edge is written into every bin
        // its latitude range covers.
        const std::size_t edgeCount = p.edges.size() / 4;
        std::vector<std::uint32_t> counts(binCount + 1, 0);
        for (std::size_t e = 0; e < edgeCount; ++e) {
            const double y1 = p.edges[4 * e + 1], y2 = p.edges[4 * e + 3];
            // A horizontal edge can never change the crossing parity in contains, so it is left
            // out of every bin.
            if (y1 == y2)
                continue;  // never crossed by a horizontal ray
            for (std::size_t b = binOf(std::min(y1, y2)); b <= binOf(std::max(y1, y2)); ++b)
                ++counts[b + 1];
        }
        for (std::size_t b = 0; b < binCount; ++b)
            counts[b + 1] += counts[b];
        p.binStart = counts;
        p.binEdges.assign(counts[binCount], 0);
        std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
        for (std::size_t e = 0; e < edgeCount; ++e) {
            const double y1 = p.edges[4 * e + 1], y2 = p.edges[4 * e + 3];
            if (y1 == y2)
                continue;
            for (std::size_t b = binOf(std::min(y1, y2)); b <= binOf(std::max(y1, y2)); ++b)
                p.binEdges[fill[b]++] = std::uint32_t(e);
        }
    }

    // Join pieces of one plate and one life span whose edges overlap along a
    // seam meridian (the two sides of a cut need not share their vertices).
    std::vector<std::int32_t> parent(pieces_.size());
    for (std::size_t i = 0; i < parent.size(); ++i)
        parent[i] = std::int32_t(i);
    // A vertical seam edge with the plate and life span it must share with a partner before two
    // pieces are joined.
    struct SeamEdge {
        int plate;
        double fromAge, toAge, lon, lat0, lat1;
        std::int32_t piece;
    };
    std::vector<SeamEdge> seams;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const LandPiece& piece = pieces_[i];
        for (const Ring& ring : piece.rings) {
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const LonLat a = ring[k], b = ring[(k + 1) % ring.size()];
                // Only meridian seam edges of nonzero length take part; edges along a pole are
                // skipped.
                if (!isSeam(a, b) || a.lon != b.lon || a.lat == b.lat)
                    continue;
                // -180 and 180 are stored as 180, so the two sides of a cut at the antimeridian
                // compare equal.
                seams.push_back({piece.plate, piece.fromAge, piece.toAge, std::abs(a.lon) == 180.0 ? 180.0 : a.lon,
                                 std::min(a.lat, b.lat), std::max(a.lat, b.lat), std::int32_t(i)});
            }
        }
    }
    for (std::size_t s = 0; s < seams.size(); ++s) {
        for (std::size_t t = s + 1; t < seams.size(); ++t) {
            const SeamEdge &a = seams[s], &b = seams[t];
            // Pieces join only when their seam edges overlap over a positive stretch of latitude;
            // touching at one point does not join. Every pair is compared, so the cost grows with
            // the square of the seam count.
            if (a.piece == b.piece || a.plate != b.plate || a.fromAge != b.fromAge || a.toAge != b.toAge ||
                a.lon != b.lon || std::min(a.lat1, b.lat1) <= std::max(a.lat0, b.lat0))
                continue;
            const std::int32_t x = findRoot(parent, a.piece), y = findRoot(parent, b.piece);
            parent[std::size_t(std::max(x, y))] = std::min(x, y);
        }
    }
    // group_[i] is the lowest piece index joined to i, compared by renderLand to keep seams out of
    // the outline.
    group_.resize(pieces_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        group_[i] = findRoot(parent, std::int32_t(i));
}

// Even-odd test on a ray running east from the point, using only the edges in the point's latitude
// bin. The half-open test on (y > lat) counts a vertex lying on the ray once, and holes come out
// through the parity.
bool PreparedLand::contains(std::size_t i, double lon, double lat) const
{
    const Prepared& p = prepared_[i];
    if (p.binStart.empty() || lat < p.latMin || lat > p.latMax || lon < p.lonMin || lon > p.lonMax)
        return false;
    const std::size_t binCount = p.binStart.size() - 1;
    const std::size_t b = std::min(binCount - 1, std::size_t(std::max(0.0, (lat - p.latMin) / p.binHeight)));
    bool inside = false;
    for (std::uint32_t k = p.binStart[b]; k < p.binStart[b + 1]; ++k) {
        const double* e = &p.edges[4 * std::size_t(p.binEdges[k])];
        const double x1 = e[0], y1 = e[1], x2 = e[2], y2 = e[3];
        if ((y1 > lat) != (y2 > lat) && x1 + (lat - y1) * (x2 - x1) / (y2 - y1) > lon)
            inside = !inside;
    }
    return inside;
}

namespace {

// Pixel centres of the interior as unit vectors, per picture height.
struct PixelGrid {
    // Pixel centres are sampled in the interior only; v holds one unit vector per interior pixel,
    // row by row.
    Interior in;
    int columns, rows;
    std::vector<Vec3> v;  // rows x columns of the interior

    explicit PixelGrid(int height) : in(Interior::forHeight(height))
    {
        const Projection pj = Projection::forHeight(height);
        columns = in.lastColumn - in.firstColumn + 1;
        rows = in.lastRow - in.firstRow + 1;
        v.resize(std::size_t(columns) * std::size_t(rows));
        for (int r = 0; r < rows; ++r) {
            // Latitude falls as the row grows: row0 is the row of the equator.
            const double lat = (pj.row0 - (in.firstRow + r)) / pj.rowsPerDeg;
            for (int c = 0; c < columns; ++c)
                v[std::size_t(r) * columns + c] = unitVector((in.firstColumn + c - pj.column0) / pj.columnsPerDeg, lat);
        }
    }
};

const PixelGrid& pixelGrid(int height)
{
    // Built once, on first use, for the two picture heights; any height other than 390 gets the
    // 391 grid.
    static const PixelGrid g390(390), g391(391);
    return height == 390 ? g390 : g391;
}

// A step in longitude taken the short way round: within -180..180.
double wrapLongitudeStep(double dl)
{
    // E.g. a step of 350 degrees becomes -10, and -350 becomes 10.
    if (dl > 180)
        return dl - 360;
    if (dl < -180)
        return dl + 360;
    return dl;
}

// Visits the pixels of the segment between two map positions, one pixel wide,
// inside the interior only.
template <typename Plot>
void traceSegment(const Projection& pj, const Interior& in, double lon0, double lat0, double lon1, double lat1,
                  Plot&& plot)
{
    const double x0 = pj.column(lon0), y0 = pj.row(lat0);
    const double dx = pj.column(lon1) - x0, dy = pj.row(lat1) - y0;
    // One sample per pixel along the longer axis: dx 5.2 and dy 2 give 6 steps and 7 rounded
    // points.
    const int steps = int(std::ceil(std::max(std::abs(dx), std::abs(dy))));
    for (int k = 0; k <= steps; ++k) {
        const double f = steps == 0 ? 0.0 : double(k) / steps;
        const long c = std::lround(x0 + f * dx), r = std::lround(y0 + f * dy);
        if (c < in.firstColumn || c > in.lastColumn || r < in.firstRow || r > in.lastRow)
            continue;
        plot(int(c), int(r));
    }
}

// The same for two consecutive boundary points, split at the 180 degree meridian.
template <typename Plot>
void traceBoundaryStep(const Projection& pj, const Interior& in, double lonA, double latA, double lonB, double latB,
                       Plot&& plot)
{
    // E.g. from 170 to -170: dl is 20, end is 190, the crossing lies halfway at latitude latC, so
    // 170..180 and -180..-170 are traced separately.
    const double dl = wrapLongitudeStep(lonB - lonA);
    const double end = lonA + dl;
    if (end > 180 || end < -180) {
        const double edge = end > 180 ? 180.0 : -180.0;
        const double f = (edge - lonA) / dl;
        const double latC = latA + f * (latB - latA);
        traceSegment(pj, in, lonA, latA, edge, latC, plot);
        traceSegment(pj, in, -edge, latC, lonB, latB, plot);
    } else {
        traceSegment(pj, in, lonA, latA, end, latB, plot);
    }
}

}  // namespace

LandLayer renderLand(const PreparedLand& land, const RotationModel& model, const Quaternion& globe, double ageMa,
                     int height)
{
    const Projection pj = Projection::forHeight(height);
    const PixelGrid& grid = pixelGrid(height);
    const Interior& in = grid.in;

    LandLayer layer;
    layer.width = kMapWidth;
    layer.height = height;
    const std::size_t total = std::size_t(kMapWidth) * std::size_t(height);
    // piece -1 and White mean sea; only the interior is ever filled, so the margins keep these
    // values.
    layer.piece.assign(total, -1);
    layer.colour.assign(total, recon::White);

    struct Placed {
        std::size_t index;
        Matrix3 forward;
    };
    std::vector<Placed> placed;
    const Vec3 north{0, 0, 1}, south{0, 0, -1};
    for (std::size_t i = 0; i < land.pieces().size(); ++i) {
        const LandPiece& piece = land.pieces()[i];
        if (piece.rings.empty() || !piece.existsAt(ageMa))
            continue;
        const PreparedLand::Prepared& prep = land.prepared(i);
        // The product takes a present-day point on the piece's plate to its place on this map; the
        // transposed matrix takes a map point back.
        const Quaternion q = (globe * model.rotation(piece.plate, ageMa)).normalized();
        const Matrix3 forward = q.matrix();
        const Matrix3 back = forward.transposed();
        placed.push_back({i, forward});

        // Forward: the bounding box of each ring in unwrapped longitude.
        std::vector<std::pair<LonRange, std::pair<double, double>>> boxes;  // lon range, lat range
        double pieceLatMin = 90, pieceLatMax = -90;
        for (const std::vector<Vec3>& ring : prep.densified) {
            double prevLon = 0, firstLon = 0, unwrapped = 0;
            double lo = 1e9, hi = -1e9, latLo = 90, latHi = -90;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const Vec3 w = forward.apply(ring[k]);
                const double lon = longitudeOf(w), lat = latitudeOf(w);
                if (k == 0)
                    firstLon = unwrapped = lon;
                else
                    unwrapped += wrapLongitudeStep(lon - prevLon);
                lo = std::min(lo, unwrapped);
                hi = std::max(hi, unwrapped);
                latLo = std::min(latLo, lat);
                latHi = std::max(latHi, lat);
                prevLon = lon;
            }
            pieceLatMin = std::min(pieceLatMin, latLo);
            pieceLatMax = std::max(pieceLatMax, latHi);
            // If the wrapped steps round the ring add up to a full turn, the ring circles a pole
            // and its box covers every longitude.
            if (std::abs(unwrapped + wrapLongitudeStep(firstLon - prevLon) - firstLon) > 180) {  // winds round a pole
                lo = -180;
                hi = 180;
            }
            boxes.push_back({{lo - kBoxMarginDeg, hi + kBoxMarginDeg}, {latLo - kBoxMarginDeg, latHi + kBoxMarginDeg}});
        }
        // A piece that holds a pole reaches it at every longitude.
        const Vec3 n0 = back.apply(north), s0 = back.apply(south);
        if (land.contains(i, longitudeOf(n0), latitudeOf(n0)))
            boxes.push_back({{-180, 180}, {pieceLatMin - kBoxMarginDeg, 90}});
        if (land.contains(i, longitudeOf(s0), latitudeOf(s0)))
            boxes.push_back({{-180, 180}, {-90, pieceLatMax + kBoxMarginDeg}});

        // Backward: the fill.
        const auto fillColumns = [&](double lonLo, double lonHi, int rowLo, int rowHi) {
            const int cLo = std::max(in.firstColumn, int(std::ceil(pj.column(lonLo))));
            const int cHi = std::min(in.lastColumn, int(std::floor(pj.column(lonHi))));
            for (int r = rowLo; r <= rowHi; ++r) {
                const Vec3* rowVec = &grid.v[std::size_t(r - in.firstRow) * grid.columns];
                std::int32_t* ids = &layer.piece[std::size_t(r) * kMapWidth];
                for (int c = cLo; c <= cHi; ++c) {
                    // Pieces are placed in rising index order, so a pixel already holding i lies
                    // in two overlapping boxes and needs no second test; any smaller id gets
                    // overwritten by this later piece.
                    if (ids[c] >= std::int32_t(i))
                        continue;
                    const Vec3 p = back.apply(rowVec[c - in.firstColumn]);
                    if (land.contains(i, longitudeOf(p), latitudeOf(p)))
                        ids[c] = std::int32_t(i);
                }
            }
        };
        for (const auto& [lon, lat] : boxes) {
            const int rowLo = std::max(in.firstRow, int(std::ceil(pj.row(lat.second))));
            const int rowHi = std::min(in.lastRow, int(std::floor(pj.row(lat.first))));
            if (rowLo > rowHi)
                continue;
            // A box 360 degrees wide or more covers every column; otherwise the part beyond either
            // edge wraps round, e.g. -190..-170 fills -180..-170 and then 170..180.
            if (lon.hi - lon.lo >= 360) {
                fillColumns(-180, 180, rowLo, rowHi);
                continue;
            }
            fillColumns(std::max(lon.lo, -180.0), std::min(lon.hi, 180.0), rowLo, rowHi);
            if (lon.lo < -180)
                fillColumns(lon.lo + 360, 180, rowLo, rowHi);
            if (lon.hi > 180)
                fillColumns(-180, lon.hi - 360, rowLo, rowHi);
        }
    }

    const auto groupAt = [&](std::size_t at) {
        const std::int32_t id = layer.piece[at];
        return id < 0 ? -1 : land.group(std::size_t(id));
    };

    // Outlines of the fill: every land pixel next to sea, and of two pixels of
    // different pieces side by side the one of the later piece.
    for (int r = in.firstRow; r <= in.lastRow; ++r) {
        for (int c = in.firstColumn; c <= in.lastColumn; ++c) {
            const std::size_t at = std::size_t(r) * kMapWidth + std::size_t(c);
            const std::int32_t id = layer.piece[at];
            if (id < 0)
                continue;
            const std::int32_t g = land.group(std::size_t(id));
            // A pixel is outlined against sea and against an earlier piece of another group.
            // Pieces of one group never outline each other, so their cuts stay invisible; between
            // different groups only the later piece gets the line.
            const auto outlinedAgainst = [&](std::size_t next) {
                const std::int32_t other = layer.piece[next];
                return other < 0 || (other < id && land.group(std::size_t(other)) != g);
            };
            const bool edge = (c > in.firstColumn && outlinedAgainst(at - 1)) ||
                              (c < in.lastColumn && outlinedAgainst(at + 1)) ||
                              (r > in.firstRow && outlinedAgainst(at - kMapWidth)) ||
                              (r < in.lastRow && outlinedAgainst(at + kMapWidth));
            layer.colour[at] = edge ? recon::Black : recon::Olive;
        }
    }

    // Stretches of boundary that the fill misses: a piece or a part of one too
    // thin to hold the pixel centres around it. The boundary, traced forwards,
    // is black on every pixel that no later piece covers and that has no pixel
    // of its own piece in its 3 x 3 neighbourhood; seams draw nothing.
    for (const Placed& p : placed) {
        const std::int32_t id = std::int32_t(p.index);
        const std::int32_t g = land.group(p.index);
        const auto plot = [&](int c, int r) {
            const std::size_t at = std::size_t(r) * kMapWidth + std::size_t(c);
            const std::int32_t there = layer.piece[at];
            if (there >= 0 && (there > id || land.group(std::size_t(there)) == g))
                return;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (groupAt(std::size_t(std::ptrdiff_t(at) + dr * kMapWidth + dc)) == g)
                        return;
            layer.colour[at] = recon::Black;
        };
        const PreparedLand::Prepared& prep = land.prepared(p.index);
        for (std::size_t ri = 0; ri < prep.densified.size(); ++ri) {
            const std::vector<Vec3>& ring = prep.densified[ri];
            const std::vector<char>& seam = prep.seamStep[ri];
            for (std::size_t k = 0; k < ring.size(); ++k) {
                // Sample steps on a seam are skipped, so cuts never show as coastline.
                if (seam[k])
                    continue;
                const Vec3 a = p.forward.apply(ring[k]), b = p.forward.apply(ring[(k + 1) % ring.size()]);
                traceBoundaryStep(pj, in, longitudeOf(a), latitudeOf(a), longitudeOf(b), latitudeOf(b), plot);
            }
        }
    }
    return layer;
}

// Only Olive and Black are written; White pixels leave the canvas as it is. Copying stops at the
// smaller of the two sizes.
void paintLand(QImage& canvas, const LandLayer& layer)
{
    const QRgb olive = mapColour(recon::Olive), black = mapColour(recon::Black);
    for (int r = 0; r < layer.height && r < canvas.height(); ++r) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(r));
        for (int c = 0; c < layer.width && c < canvas.width(); ++c) {
            const std::uint8_t k = layer.colourAt(c, r);
            if (k == recon::Olive)
                line[c] = olive;
            else if (k == recon::Black)
                line[c] = black;
        }
    }
}

// One entry per plate with land at this age, holding the inverse of G times the plate rotation and
// the indexes of its living pieces in rising order.
LandReference::LandReference(const PreparedLand& land, const RotationModel& model, const Quaternion& globe,
                             double ageMa)
    : land_(land)
{
    std::map<int, std::size_t> plateIndex;
    for (std::size_t i = 0; i < land.pieces().size(); ++i) {
        const LandPiece& piece = land.pieces()[i];
        if (!piece.existsAt(ageMa))
            continue;
        auto [it, fresh] = plateIndex.try_emplace(piece.plate, plates_.size());
        if (fresh)
            plates_.push_back({(globe * model.rotation(piece.plate, ageMa)).conjugate(), {}});
        plates_[it->second].pieces.push_back(i);
    }
}

// Returns the highest-index piece containing the point, or -1, the same piece renderLand's fill
// leaves on top. Pieces below the current find are skipped, and the ray test runs over the raw
// rings without the bins.
std::int32_t LandReference::pieceAt(double lonDeg, double latDeg) const
{
    const Vec3 v = unitVector(lonDeg, latDeg);
    std::int32_t found = -1;
    for (const Plate& plate : plates_) {
        const Vec3 p = plate.back.rotate(v);
        const double lon = longitudeOf(p), lat = latitudeOf(p);
        for (std::size_t i : plate.pieces) {
            if (std::int32_t(i) < found)
                continue;
            const PreparedLand::Prepared& box = land_.prepared(i);
            if (lon < box.lonMin || lon > box.lonMax || lat < box.latMin || lat > box.latMax)
                continue;
            bool inside = false;
            for (const Ring& ring : land_.pieces()[i].rings) {
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    const LonLat a = ring[k], b = ring[(k + 1) % ring.size()];
                    if ((a.lat > lat) != (b.lat > lat) &&
                        a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat) > lon)
                        inside = !inside;
                }
            }
            if (inside)
                found = std::int32_t(i);
        }
    }
    return found;
}

}  // namespace mapmaker
