// Land outlines: the rule on small fixtures (a coast, pieces meeting, pieces
// too small for olive), the thickness measure on hand-made pictures, and the
// measure on every committed map.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "image_format.h"
#include "land.h"
#include "outline_measure.h"
#include "projection.h"

using namespace mapmaker;

namespace {

// Plates 1 and 2 are not in this model, so their pieces stay where they are.
const RotationModel& stillModel()
{
    static const RotationModel m = RotationModel::parse("99 0 90 0 0 000\n");
    return m;
}

LandPiece piece(int plate, Ring ring)
{
    LandPiece p;
    p.plate = plate;
    p.fromAge = 600;
    p.toAge = -999;
    p.rings = {std::move(ring)};
    return p;
}

Ring box(double lon0, double lat0, double lon1, double lat1)
{
    return {{lon0, lat0}, {lon1, lat0}, {lon1, lat1}, {lon0, lat1}};
}

Ring polygon(double lon, double lat, double radius, int corners, double turnDeg = 0)
{
    Ring r;
    for (int k = 0; k < corners; ++k) {
        const double a = (turnDeg + 360.0 * k / corners) * std::numbers::pi / 180;
        r.push_back({lon + radius * std::cos(a), lat + radius * std::sin(a)});
    }
    return r;
}

LandLayer draw(std::vector<LandPiece> pieces)
{
    const PreparedLand land(std::move(pieces));
    return renderLand(land, stillModel(), Quaternion::identity(), 0, 391);
}

const Projection kPj = Projection::forHeight(391);
const Interior kIn = Interior::forHeight(391);

bool isLand(const LandLayer& l, int c, int r) { return l.pieceAt(c, r) >= 0; }

// No olive pixel touches sea or olive of another piece, left, right, up or down.
int olivePairsWithoutLine(const LandLayer& l)
{
    int bad = 0;
    for (int r = kIn.firstRow; r < kIn.lastRow; ++r)
        for (int c = kIn.firstColumn; c < kIn.lastColumn; ++c)
            for (const auto [nc, nr] : {std::pair{c + 1, r}, std::pair{c, r + 1}}) {
                const auto a = l.colourAt(c, r), b = l.colourAt(nc, nr);
                if (a == recon::Olive && b == recon::Olive)
                    bad += l.pieceAt(c, r) != l.pieceAt(nc, nr);
                else
                    bad += (a == recon::Olive && b == recon::White) || (a == recon::White && b == recon::Olive);
            }
    return bad;
}

bool besideSea(const LandLayer& l, int c, int r)
{
    return !isLand(l, c - 1, r) || !isLand(l, c + 1, r) || !isLand(l, c, r - 1) || !isLand(l, c, r + 1);
}

}  // namespace

// A coast is drawn once, one pixel wide, on the land side: the black pixels
// are exactly the land pixels beside the sea.
TEST(OutlineRule, CoastIsOnePixelOnTheLandSide)
{
    struct Case {
        const char* name;
        Ring ring;
    };
    const Case cases[] = {
        {"square", box(0, 0, 20, 12)},
        {"square turned 30 degrees", polygon(10, 5, 12, 4, 30)},
        {"square turned 45 degrees", polygon(-40, 20, 10, 4, 45)},
        {"round", polygon(60, -30, 9, 40)},
        {"shallow slopes", {{0, 0}, {40, 6}, {36, 14}, {-4, 8}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LandLayer l = draw({piece(1, k.ring)});
        int black = 0, olive = 0, wrong = 0;
        for (int r = kIn.firstRow; r <= kIn.lastRow; ++r)
            for (int c = kIn.firstColumn; c <= kIn.lastColumn; ++c) {
                const auto colour = l.colourAt(c, r);
                black += colour == recon::Black;
                olive += colour == recon::Olive;
                const bool coast = isLand(l, c, r) && besideSea(l, c, r);
                wrong += (colour == recon::Black) != coast;
            }
        EXPECT_EQ(wrong, 0) << black << " black pixels";
        EXPECT_GT(olive, 10 * black / 4);
        EXPECT_EQ(olivePairsWithoutLine(l), 0);
    }
}

// Where two pieces meet, one line of one pixel lies between their olive: on
// the side of the piece later in the file, never one on each side. Crossing
// the line across its run (along rows for steep lines, along columns for
// flat ones) meets one or two black pixels.
TEST(OutlineRule, PiecesMeetAlongOneLine)
{
    struct Case {
        const char* name;
        Ring first, second;
        bool alongRows;
    };
    const Case cases[] = {
        {"upright edge", box(0, 0, 10, 12), box(10, 0, 20, 12), true},
        {"level edge", box(0, 0, 20, 6), box(0, 6, 20, 12), false},
        {"steep edge", {{0, 0}, {12, 0}, {6, 12}, {0, 12}}, {{12, 0}, {20, 0}, {20, 12}, {6, 12}}, true},
        {"diagonal edge", {{0, 0}, {20, 0}, {0, 20}}, {{20, 0}, {20, 20}, {0, 20}}, true},
        {"flat edge", {{0, 0}, {20, 0}, {20, 4}, {0, 9}}, {{0, 9}, {20, 4}, {20, 12}, {0, 12}}, false},
        {"second inside the first", box(0, 0, 30, 20), box(8, 6, 20, 14), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LandLayer l = draw({piece(1, k.first), piece(2, k.second)});
        EXPECT_EQ(olivePairsWithoutLine(l), 0);
        int firstBlackInland = 0;
        for (int r = kIn.firstRow; r <= kIn.lastRow; ++r)
            for (int c = kIn.firstColumn; c <= kIn.lastColumn; ++c)
                firstBlackInland += l.pieceAt(c, r) == 0 && l.colourAt(c, r) == recon::Black && !besideSea(l, c, r);
        EXPECT_EQ(firstBlackInland, 0) << "black pixels of the first piece away from the sea";
        // Black runs between olive of one piece and olive of the other.
        int crossings = 0;
        const int lines = k.alongRows ? kIn.lastRow - kIn.firstRow + 1 : kIn.lastColumn - kIn.firstColumn + 1;
        const int length = k.alongRows ? kIn.lastColumn - kIn.firstColumn + 1 : kIn.lastRow - kIn.firstRow + 1;
        for (int line = 0; line < lines; ++line) {
            int lastOlive = -1, lastPiece = -1;
            for (int step = 0; step < length; ++step) {
                const int c = k.alongRows ? kIn.firstColumn + step : kIn.firstColumn + line;
                const int r = k.alongRows ? kIn.firstRow + line : kIn.firstRow + step;
                if (l.colourAt(c, r) == recon::White) {
                    lastOlive = -1;
                    continue;
                }
                if (l.colourAt(c, r) != recon::Olive)
                    continue;
                if (lastOlive >= 0 && l.pieceAt(c, r) != lastPiece) {
                    ++crossings;
                    EXPECT_LE(step - lastOlive - 1, 2) << "a line " << step - lastOlive - 1 << " pixels wide at "
                                                       << c << ", " << r;
                    EXPECT_GE(step - lastOlive - 1, 1);
                }
                lastOlive = step;
                lastPiece = l.pieceAt(c, r);
            }
        }
        EXPECT_GE(crossings, 10);
    }
}

// A piece too thin for olive shows as black along its whole length, whether
// it holds a row of pixel centres or falls between two rows; nothing else
// turns black and its line is at most two pixels thick.
TEST(OutlineRule, PieceTooThinForOliveShowsAsItsOutline)
{
    const double onRow = (kPj.row0 - 150) / kPj.rowsPerDeg;     // latitude of row 150's centres
    const double betweenRows = (kPj.row0 - 150.5) / kPj.rowsPerDeg;
    struct Case {
        const char* name;
        double lat;
    };
    for (const Case& k : {Case{"holding a row of centres", onRow}, Case{"between two rows", betweenRows}}) {
        SCOPED_TRACE(k.name);
        const LandLayer l = draw({piece(1, box(10, k.lat - 0.12, 25, k.lat + 0.12))});
        const int c0 = kPj.pixelColumn(10), c1 = kPj.pixelColumn(25);
        int stray = 0, olive = 0;
        std::vector<int> rowsPerColumn(kMapWidth, 0);
        for (int r = 0; r < l.height; ++r)
            for (int c = 0; c < l.width; ++c) {
                const auto colour = l.colourAt(c, r);
                olive += colour == recon::Olive;
                if (colour != recon::Black)
                    continue;
                if (c < c0 || c > c1 || std::abs(r - 150.25) > 1.5)
                    ++stray;
                else
                    ++rowsPerColumn[std::size_t(c)];
            }
        EXPECT_EQ(olive, 0);
        EXPECT_EQ(stray, 0);
        for (int c = c0 + 1; c < c1; ++c) {
            EXPECT_GE(rowsPerColumn[std::size_t(c)], 1) << "gap in column " << c;
            EXPECT_LE(rowsPerColumn[std::size_t(c)], 2) << "column " << c;
        }
    }
}

// A piece holding no pixel centre shows as its outline where it lies on top,
// over the sea or over a piece earlier in the file; under a later piece it is
// hidden like any covered land.
TEST(OutlineRule, PieceHoldingNoPixelCentreShowsWhereItLiesOnTop)
{
    // A triangle 0.1 degree across, between the centres of columns 466, 467 and rows 138, 139.
    const double lon = (466.5 - kPj.column0) / kPj.columnsPerDeg, lat = (kPj.row0 - 138.5) / kPj.rowsPerDeg;
    const Ring tiny{{lon - 0.05, lat - 0.05}, {lon + 0.05, lat - 0.05}, {lon, lat + 0.05}};
    const Ring big = box(lon - 5, lat - 5, lon + 5, lat + 5);
    struct Case {
        const char* name;
        std::vector<LandPiece> pieces;
        bool shows;
    };
    const Case cases[] = {
        {"at sea", {piece(1, tiny)}, true},
        {"over an earlier piece", {piece(2, big), piece(1, tiny)}, true},
        {"under a later piece", {piece(1, tiny), piece(2, big)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LandLayer l = draw(k.pieces);
        int black = 0;
        for (int r = 137; r <= 140; ++r)
            for (int c = 465; c <= 468; ++c)
                black += l.colourAt(c, r) == recon::Black;
        if (k.shows) {
            EXPECT_GE(black, 1);
            EXPECT_LE(black, 4);
        } else {
            EXPECT_EQ(black, 0);
        }
    }
}

// ---- The measure ----

namespace {

// A 391-row picture whose interior is sea, with land drawn into it.
struct Picture {
    recon::Image image;
    Picture()
    {
        image.width = kMapWidth;
        image.height = 391;
        image.pixels.assign(std::size_t(kMapWidth) * 391, recon::White);
    }
    void fill(int c0, int r0, int c1, int r1, recon::PaletteIndex colour)
    {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                image.pixels[std::size_t(r) * kMapWidth + std::size_t(c)] = colour;
    }
    // Land from (c0, r0) to (c1, r1) with a coast `west` pixels wide on its west side and one pixel elsewhere.
    void island(int c0, int r0, int c1, int r1, int west = 1)
    {
        fill(c0, r0, c1, r1, recon::Black);
        fill(c0 + west, r0 + 1, c1 - 1, r1 - 1, recon::Olive);
    }
};

}  // namespace

TEST(OutlineMeasure, CountsBlackPixelsBetweenLandAndSea)
{
    struct Case {
        const char* name;
        Picture picture;
        OutlineFigure want;
    };
    std::vector<Case> cases;
    {
        Case k{"coast of one pixel", {}, {}};
        k.picture.island(200, 100, 219, 111);  // olive 18 x 10: 52 pixels round its edge
        k.want = {52, 0, 52, 0, 0};
        cases.push_back(std::move(k));
    }
    {
        // The 8 olive pixels of the west column between the corners reach the
        // sea straight ahead only through 3 black pixels; round the corner
        // through one.
        Case k{"west coast of three pixels", {}, {}};
        k.picture.island(200, 100, 221, 111, 3);
        k.want = {52, 8, 52, 0, 0};
        cases.push_back(std::move(k));
    }
    {
        Case k{"every coast of three pixels", {}, {}};
        k.picture.fill(200, 100, 223, 115, recon::Black);
        k.picture.fill(203, 103, 220, 112, recon::Olive);
        k.want = {52, 52, 52, 52, 0};
        cases.push_back(std::move(k));
    }
    {
        // Two pieces side by side, olive 9 and 8 pixels wide: the 16 olive
        // pixels along the line between them, away from the coast, have no
        // straight walk through black to the sea, and wind to it through one.
        Case k{"line between two pieces", {}, {}};
        k.picture.island(200, 100, 219, 111);
        k.picture.fill(210, 101, 210, 110, recon::Black);
        k.want = {34 + 32 - 16, 0, 34 + 32, 0, 0};
        cases.push_back(std::move(k));
    }
    {
        // A grid line through the land is no outline: olive beside it alone
        // does not count.
        Case k{"grid line", {}, {}};
        k.picture.island(200, 100, 219, 111);
        k.picture.fill(205, Interior::forHeight(391).firstRow, 205, Interior::forHeight(391).lastRow, recon::Black);
        k.want = {50, 0, 50, 0, 0};
        cases.push_back(std::move(k));
    }
    {
        // Land closed in by grid lines and the map edge, sea only beyond them.
        Case k{"land without sea in its cell", {}, {}};
        const Interior in = Interior::forHeight(391);
        k.picture.fill(in.firstColumn, in.firstRow, in.lastColumn, in.lastRow, recon::Olive);
        k.picture.fill(300, in.firstRow, 300, in.lastRow, recon::Black);       // grid lines
        k.picture.fill(in.firstColumn, 150, in.lastColumn, 150, recon::Black);
        k.picture.fill(301, in.firstRow, 340, 149, recon::White);               // sea in the next cell
        k.picture.fill(200, 100, 210, 100, recon::Black);                       // a line inside the land
        k.want = {0, 0, 0, 0, 11 + 11 + 2};
        cases.push_back(std::move(k));
    }
    {
        // A site dot's rim is no outline either.
        Case k{"site dot", {}, {}};
        k.picture.island(200, 100, 219, 111);
        k.picture.fill(207, 103, 213, 109, recon::Black);
        k.picture.fill(208, 104, 212, 108, recon::LightGreen);
        k.want = {52, 0, 52, 0, 0};
        cases.push_back(std::move(k));
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const OutlineFigure got = measureOutlines(k.picture.image);
        EXPECT_EQ(got.straightCounted, k.want.straightCounted);
        EXPECT_EQ(got.straightThick, k.want.straightThick);
        EXPECT_EQ(got.windingCounted, k.want.windingCounted);
        EXPECT_EQ(got.windingThick, k.want.windingThick);
        EXPECT_EQ(got.landlocked, k.want.landlocked);
    }
}

// On every committed map at most 15% of the olive pixels along an outline are
// 3 or more black pixels from the sea, by either walk.
TEST(OutlineMeasure, EveryCommittedMapHasThinOutlines)
{
    int measured = 0;
    for (int i = 0; i < kReconstructionCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.pic", i);
        std::ifstream in(std::filesystem::path(RECONSTRUCTIONS_DIR) / name, std::ios::binary);
        if (!in)
            continue;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const OutlineFigure f = measureOutlines(recon::readImage(bytes));
        ++measured;
        EXPECT_GT(f.straightCounted, 1000) << name;
        EXPECT_LE(f.share(), 0.15) << name;
        EXPECT_LE(f.windingShare(), 0.15) << name;
    }
    if (measured == 0)
        GTEST_SKIP() << "no maps in " << RECONSTRUCTIONS_DIR;
    EXPECT_EQ(measured, kReconstructionCount);
}
