// The land layer: pieces carried across the 180 degree meridian and around a
// pole, outlines between pieces, tiny pieces, existence by age; then the real
// plate model at all 35 ages.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "land.h"
#include "map_maker.h"
#include "projection.h"
#include "site_table.h"

using namespace mapmaker;

namespace {

LandPiece piece(int plate, std::vector<Ring> rings, double fromAge = 600, double toAge = -999)
{
    LandPiece p;
    p.plate = plate;
    p.fromAge = fromAge;
    p.toAge = toAge;
    p.rings = std::move(rings);
    return p;
}

Ring box(double lon0, double lat0, double lon1, double lat1)
{
    return {{lon0, lat0}, {lon1, lat0}, {lon1, lat1}, {lon0, lat1}};
}

// Plate 1 turns 170 deg about the north pole by 10 Ma; plates 2 and 3 tip
// 5 and 30 deg about the axis through (0E, 0N); plate 4 moves as plate 3;
// plate 5 tips 25 deg towards the north pole along the 0 meridian.
const char* kSyntheticRotations =
    "1 0 90 0 0 000\n1 10 90 0 170 000\n"
    "2 0 90 0 0 000\n2 10 0 0 5 000\n"
    "3 0 90 0 0 000\n3 10 0 0 30 000\n"
    "4 0 90 0 0 000\n4 10 0 0 30 000\n"
    "5 0 90 0 0 000\n5 10 0 90 -25 000\n";

struct Rendered {
    PreparedLand land;
    RotationModel model;
    LandLayer layer;
    Projection pj;
    Interior in;
};

Rendered render(std::vector<LandPiece> pieces, double age, int height = 391)
{
    Rendered r{PreparedLand(std::move(pieces)), RotationModel::parse(kSyntheticRotations), {},
               Projection::forHeight(height), Interior::forHeight(height)};
    r.layer = renderLand(r.land, r.model, Quaternion::identity(), age, height);
    return r;
}

double lonOf(const Projection& pj, int c) { return (c - pj.column0) / pj.columnsPerDeg; }
double latOf(const Projection& pj, int r) { return (pj.row0 - r) / pj.rowsPerDeg; }

// Every interior pixel shows the piece that the brute-force reference finds.
int mismatchesWithReference(const Rendered& r, double age)
{
    const LandReference reference(r.land, r.model, Quaternion::identity(), age);
    int bad = 0;
    for (int row = r.in.firstRow; row <= r.in.lastRow; ++row)
        for (int c = r.in.firstColumn; c <= r.in.lastColumn; ++c)
            bad += r.layer.pieceAt(c, row) !=
                   reference.pieceAt(lonOf(r.pj, c), latOf(r.pj, row));
    return bad;
}

int landInRow(const LandLayer& l, int row)
{
    int n = 0;
    for (int c = 0; c < l.width; ++c)
        n += l.colourAt(c, row) != recon::White;
    return n;
}

int longestLandRun(const LandLayer& l, int row)
{
    int best = 0, run = 0;
    for (int c = 0; c < l.width; ++c) {
        run = l.colourAt(c, row) != recon::White ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Counts colours along a row from column c0 to c1 as a string: W, O, B.
std::string rowString(const LandLayer& l, int row, int c0, int c1)
{
    std::string s;
    for (int c = c0; c <= c1; ++c)
        s += "BOGW"[l.colourAt(c, row)];
    return s;
}

}  // namespace

TEST(Land, PieceCarriedAcrossThe180MeridianFillsBothEndsAndNothingBetween)
{
    // 20 x 20 degrees at 0..20E, carried 170 deg east: 170E..170W.
    const Rendered r = render({piece(1, {box(0, -10, 20, 10)})}, 10);
    const int row0 = r.pj.pixelRow(0);
    EXPECT_EQ(r.layer.colourAt(r.pj.pixelColumn(175), row0), recon::Olive);
    EXPECT_EQ(r.layer.colourAt(r.pj.pixelColumn(-175), row0), recon::Olive);
    for (double lon : {-90.0, 0.0, 10.0, 90.0, 160.0, -160.0})
        EXPECT_EQ(r.layer.colourAt(r.pj.pixelColumn(lon), row0), recon::White) << lon;
    // About 20 degrees of land on each row it crosses, none on the others: no streak.
    for (int row = r.in.firstRow; row <= r.in.lastRow; ++row) {
        const double lat = latOf(r.pj, row);
        if (std::abs(lat) < 9)
            EXPECT_NEAR(landInRow(r.layer, row), 20 * r.pj.columnsPerDeg, 3) << "row " << row;
        else if (std::abs(lat) > 11)
            EXPECT_EQ(landInRow(r.layer, row), 0) << "row " << row;
        else  // the rows of its northern and southern outline
            EXPECT_LE(landInRow(r.layer, row), 20 * r.pj.columnsPerDeg + 6) << "row " << row;
    }
    // Its outline along 10N and 10S reaches both edges of the map.
    for (double lat : {10.0, -10.0})
        for (int c : {r.in.firstColumn, r.in.lastColumn}) {
            int black = 0;
            for (int row = r.pj.pixelRow(lat) - 1; row <= r.pj.pixelRow(lat) + 1; ++row)
                black += r.layer.colourAt(c, row) == recon::Black;
            EXPECT_GE(black, 1) << "outline at " << lat << " missing in column " << c;
        }
    // The edge columns hold land only where the piece is.
    for (int row = r.in.firstRow; row <= r.in.lastRow; ++row)
        for (int c : {r.in.firstColumn, r.in.lastColumn}) {
            if (r.layer.colourAt(c, row) != recon::White) {
                EXPECT_LE(std::abs(latOf(r.pj, row)), 11) << "row " << row << " column " << c;
            }
        }
    EXPECT_EQ(mismatchesWithReference(r, 10), 0);
}

TEST(Land, RingAroundAPoleFillsToTheMapEdgeOnlyWhenItHoldsThePole)
{
    // Everything south of 70S: a ring along the 180 meridian and the pole.
    const Ring cap{{-180, -90}, {180, -90}, {180, -70}, {-180, -70}};

    // Tipped 5 deg, the cap still holds the south pole: the bottom of the map is land all across.
    const Rendered holds = render({piece(2, {cap})}, 10);
    EXPECT_EQ(landInRow(holds.layer, holds.in.lastRow), holds.in.lastColumn - holds.in.firstColumn + 1);
    EXPECT_EQ(landInRow(holds.layer, holds.pj.pixelRow(-50)), 0);
    EXPECT_EQ(mismatchesWithReference(holds, 10), 0);

    // Tipped 30 deg, it is a cap of 20 deg round (90E, 60S), which touches 80S
    // at 90E only: no band along the bottom, none at the sides. At 60S it spans
    // 2 x 40.63 deg of longitude.
    const Rendered off = render({piece(3, {cap})}, 10);
    EXPECT_GT(landInRow(off.layer, off.in.lastRow), 0);
    EXPECT_LT(landInRow(off.layer, off.in.lastRow), 80);
    EXPECT_NEAR(landInRow(off.layer, off.pj.pixelRow(-60)), 2 * 40.63 * off.pj.columnsPerDeg, 4);
    EXPECT_EQ(off.layer.colourAt(off.pj.pixelColumn(90), off.pj.pixelRow(-60)), recon::Olive);
    for (int row = off.in.firstRow; row <= off.in.lastRow; ++row) {
        EXPECT_EQ(off.layer.colourAt(off.in.firstColumn, row), recon::White) << row;
        EXPECT_EQ(off.layer.colourAt(off.in.lastColumn, row), recon::White) << row;
    }
    EXPECT_EQ(mismatchesWithReference(off, 10), 0);

    // A ring that never touches a pole but comes to enclose one: 60W..60E,
    // 40N..80N carried 25 deg north holds the north pole, so the top of the
    // map is land all across.
    const Rendered over = render({piece(5, {box(-60, 40, 60, 80)})}, 10);
    EXPECT_EQ(landInRow(over.layer, over.in.firstRow), over.in.lastColumn - over.in.firstColumn + 1);
    EXPECT_EQ(mismatchesWithReference(over, 10), 0);
}

// A polar cap cut in two along 0 and 180 degrees down to the pole, as the
// present-day polygons of East Antarctica are: tipped away from the pole, the
// cuts run across the land from its middle. Halves of one plate show no line
// there; halves of two plates meet along a line.
TEST(Land, CutsAlongTheMeridiansAndThePoleDrawNoLine)
{
    const Ring west{{-180, -90}, {0, -90}, {0, -70}, {-180, -70}};
    const Ring east{{0, -90}, {180, -90}, {180, -70}, {0, -70}};
    const auto blackInsideCap = [](const Rendered& r) {
        const Vec3 centre = unitVector(90, -60);
        int black = 0;
        for (int row = r.in.firstRow; row <= r.in.lastRow; ++row)
            for (int c = r.in.firstColumn; c <= r.in.lastColumn; ++c)
                if (angleBetweenDeg(unitVector(lonOf(r.pj, c), latOf(r.pj, row)), centre) < 18)
                    black += r.layer.colourAt(c, row) == recon::Black;
        return black;
    };
    const Rendered samePlate = render({piece(3, {west}), piece(3, {east})}, 10);
    EXPECT_EQ(blackInsideCap(samePlate), 0);
    EXPECT_EQ(samePlate.land.group(0), samePlate.land.group(1));
    EXPECT_EQ(mismatchesWithReference(samePlate, 10), 0);

    const Rendered both = render({piece(3, {west}), piece(4, {east})}, 10);
    EXPECT_NE(both.land.group(0), both.land.group(1));
    EXPECT_GT(blackInsideCap(both), 2 * 18 * both.pj.columnsPerDeg);  // two cuts of 18 deg, at least a pixel wide
}

TEST(Land, OutlinesRunRoundEveryPieceAndBetweenNeighbours)
{
    // Two unmoved squares sharing the edge at 10E (plate 9 is not in the model).
    const Rendered r = render({piece(9, {box(0, 0, 10, 10)}), piece(9, {box(10, 0, 20, 10)})}, 10);
    const int row = r.pj.pixelRow(5);
    const std::string s = rowString(r.layer, row, r.pj.pixelColumn(-3), r.pj.pixelColumn(23));
    // sea, outline, land, outline between the pieces, land, outline, sea; each outline 1 or 2 pixels.
    const auto runs = [](const std::string& str) {
        std::vector<std::pair<char, int>> out;
        for (char ch : str)
            if (!out.empty() && out.back().first == ch)
                ++out.back().second;
            else
                out.push_back({ch, 1});
        return out;
    };
    const auto got = runs(s);
    ASSERT_EQ(got.size(), 7u) << s;
    const char kinds[] = {'W', 'B', 'O', 'B', 'O', 'B', 'W'};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, kinds[i]) << s;
        if (kinds[i] == 'B') {
            EXPECT_GE(got[i].second, 1) << s;
            EXPECT_LE(got[i].second, 2) << s;
        }
    }
    // The same across the top and bottom edges, down a column.
    std::string col;
    for (int rr = r.pj.pixelRow(13); rr <= r.pj.pixelRow(-3); ++rr)
        col += "BOGW"[r.layer.colourAt(r.pj.pixelColumn(5), rr)];
    const auto down = runs(col);
    ASSERT_EQ(down.size(), 5u) << col;
    EXPECT_LE(down[1].second, 2) << col;
    EXPECT_LE(down[3].second, 2) << col;
}

TEST(Land, PieceTooSmallForAPixelCentreShowsAsItsOutline)
{
    const Projection pj = Projection::forHeight(391);
    // A triangle 0.1 deg across, between four pixel centres.
    const double lon = (466.5 - pj.column0) / pj.columnsPerDeg, lat = (pj.row0 - 138.5) / pj.rowsPerDeg;
    const Rendered r = render({piece(9, {{{lon - 0.05, lat - 0.05}, {lon + 0.05, lat - 0.05}, {lon, lat + 0.05}}})}, 0);
    int black = 0, other = 0;
    for (int row = 0; row < r.layer.height; ++row)
        for (int c = 0; c < r.layer.width; ++c) {
            const auto k = r.layer.colourAt(c, row);
            if (k == recon::Black && std::abs(c - 466.5) < 1 && std::abs(row - 138.5) < 1)
                ++black;
            else if (k != recon::White)
                ++other;
        }
    EXPECT_GE(black, 1);
    EXPECT_EQ(other, 0);
}

TEST(Land, PiecesExistFromTheirFromAgeUntilTheirToAge)
{
    struct Case {
        double from, to, age;
        bool exists;
    };
    const Case cases[] = {
        {10, -999, 10, true},   {10, -999, 15, false}, {10, -999, 0, true},
        {11.199999999999999, -999, 10, true},
        {0, 0, 0, true},        {0, 0, 5, false},
        {50, 20, 20, false},    {50, 20, 25, true},    {50, 20, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(piece(1, {}, c.from, c.to).existsAt(c.age), c.exists)
            << "from " << c.from << " to " << c.to << " at " << c.age;
    // And the layer leaves out a piece that does not exist yet.
    const Rendered r = render({piece(9, {box(0, 0, 10, 10)}, 10)}, 15);
    EXPECT_EQ(landInRow(r.layer, r.pj.pixelRow(5)), 0);
}

TEST(Land, ReadsPolygonsWithHolesAndRejectsOtherShapefiles)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mapmaker_land_shapes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, int type, bool withAges) {
        const std::string base = (dir / name).string();
        SHPHandle shp = SHPCreate(base.c_str(), type);
        DBFHandle dbf = DBFCreate(base.c_str());
        DBFAddField(dbf, "PLATEID1", FTInteger, 10, 0);
        if (withAges) {
            DBFAddField(dbf, "FROMAGE", FTDouble, 24, 15);
            DBFAddField(dbf, "TOAGE", FTDouble, 24, 15);
        }
        // A 10 x 10 square with a 4 x 4 hole, closed rings as stored.
        const double x[] = {0, 0, 10, 10, 0, 3, 7, 7, 3, 3};
        const double y[] = {0, 10, 10, 0, 0, 3, 3, 7, 7, 3};
        const int starts[] = {0, 5};
        SHPObject* o = type == SHPT_POLYGON ? SHPCreateObject(type, -1, 2, starts, nullptr, 10, x, y, nullptr, nullptr)
                                            : SHPCreateSimpleObject(type, 1, x, y, nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        DBFWriteIntegerAttribute(dbf, 0, 0, 714);
        if (withAges) {
            DBFWriteDoubleAttribute(dbf, 0, 1, 120.5);
            DBFWriteDoubleAttribute(dbf, 0, 2, -999);
        }
        SHPClose(shp);
        DBFClose(dbf);
        return base + ".shp";
    };
    const auto pieces = loadLandPieces(write("good", SHPT_POLYGON, true));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].plate, 714);
    EXPECT_DOUBLE_EQ(pieces[0].fromAge, 120.5);
    EXPECT_DOUBLE_EQ(pieces[0].toAge, -999);
    ASSERT_EQ(pieces[0].rings.size(), 2u);
    EXPECT_EQ(pieces[0].rings[0].size(), 4u);  // closing vertex dropped
    const PreparedLand land(pieces);
    EXPECT_TRUE(land.contains(0, 1, 1));
    EXPECT_FALSE(land.contains(0, 5, 5));  // in the hole
    EXPECT_FALSE(land.contains(0, 11, 5));

    EXPECT_THROW(loadLandPieces(write("points", SHPT_POINT, true)), std::runtime_error);
    EXPECT_THROW(loadLandPieces(write("noages", SHPT_POLYGON, false)), std::runtime_error);
    EXPECT_THROW(loadLandPieces((dir / "missing.shp").string()), std::runtime_error);
    std::filesystem::remove_all(dir);
}

// ---- The real plate model, all 35 maps ----

class PlateModelLand : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::filesystem::exists(PLATEMODEL_DIR))
            return;
        maker_ = std::make_unique<MapMaker>(PLATEMODEL_DIR);
        std::vector<std::future<LandLayer>> pending;
        for (int i = 0; i < kReconstructionCount; ++i)
            pending.push_back(std::async(std::launch::async, [i] { return maker_->landLayer(i); }));
        for (auto& f : pending)
            layers_.push_back(f.get());
    }
    static void TearDownTestSuite()
    {
        layers_.clear();
        maker_.reset();
    }
    void SetUp() override
    {
        if (!maker_)
            GTEST_SKIP() << "plate model not found at " << PLATEMODEL_DIR << "; land of the real model not checked";
    }
    static std::unique_ptr<MapMaker> maker_;
    static std::vector<LandLayer> layers_;
};
std::unique_ptr<MapMaker> PlateModelLand::maker_;
std::vector<LandLayer> PlateModelLand::layers_;

// A dot's centre lies on land: its pixel shows land, or the coast line runs
// through its pixel (the pixel's centre is sea, but the dot's own place lies
// inside the land and a neighbouring pixel shows it). Only the present-day
// "3rd" stands on the coast line.
TEST_F(PlateModelLand, EverySiteDotCentreLiesOnLand)
{
    int onCoastLine = 0;
    for (int i = 0; i < kReconstructionCount; ++i) {
        const Projection pj = Projection::forHeight(mapHeight(i));
        const LandReference reference(maker_->land(), maker_->model(), maker_->frame(i).globe, 5.0 * i);
        for (int k = 0; k < 3; ++k) {
            const LonLat s = kDotPlaces[i][k];
            const int c = pj.pixelColumn(s.lon), r = pj.pixelRow(s.lat);
            if (layers_[i].pieceAt(c, r) >= 0)
                continue;
            const bool besideLand = layers_[i].pieceAt(c - 1, r) >= 0 || layers_[i].pieceAt(c + 1, r) >= 0 ||
                                    layers_[i].pieceAt(c, r - 1) >= 0 || layers_[i].pieceAt(c, r + 1) >= 0;
            EXPECT_TRUE(reference.pieceAt(s.lon, s.lat) >= 0 && besideLand) << kSiteNames[k] << " at index " << i;
            ++onCoastLine;
        }
    }
    EXPECT_LE(onCoastLine, 1);
}

TEST_F(PlateModelLand, BlackOutlineLiesBetweenLandAndSeaAndLandStaysInside)
{
    for (int i = 0; i < kReconstructionCount; ++i) {
        const LandLayer& l = layers_[i];
        const Interior in = Interior::forHeight(l.height);
        int touching = 0, outside = 0, olive = 0;
        const auto inside = [&](int c, int r) {
            return c >= in.firstColumn && c <= in.lastColumn && r >= in.firstRow && r <= in.lastRow;
        };
        for (int r = 0; r < l.height; ++r)
            for (int c = 0; c < l.width; ++c) {
                const auto k = l.colourAt(c, r);
                ASSERT_TRUE(k == recon::White || k == recon::Olive || k == recon::Black);
                outside += !inside(c, r) && k != recon::White;
                olive += k == recon::Olive;
                for (const auto& [nc, nr] : {std::pair{c + 1, r}, std::pair{c, r + 1}}) {
                    if (!inside(c, r) || !inside(nc, nr))
                        continue;
                    const auto n = l.colourAt(nc, nr);
                    touching += (k == recon::Olive && n == recon::White) || (k == recon::White && n == recon::Olive);
                }
            }
        EXPECT_EQ(touching, 0) << "olive next to sea at index " << i;
        EXPECT_EQ(outside, 0) << "land outside the map interior at index " << i;
        EXPECT_GT(olive, 20000) << "index " << i;
    }
}

// No row at latitudes up to 70 degrees can hold one stretch of land over 60%
// of the map's width: a longer run is a streak from a ring drawn the wrong way
// round the globe.
TEST_F(PlateModelLand, NoStreaksAcrossTheMap)
{
    for (int i = 0; i < kReconstructionCount; ++i) {
        const Projection pj = Projection::forHeight(layers_[i].height);
        const Interior in = Interior::forHeight(layers_[i].height);
        for (int r = in.firstRow; r <= in.lastRow; ++r) {
            if (std::abs(latOf(pj, r)) <= 70) {
                EXPECT_LT(longestLandRun(layers_[i], r), 0.6 * (in.lastColumn - in.firstColumn + 1))
                    << "row " << r << " at index " << i;
            }
        }
    }
}

// The two edge columns (where a band would show) and a lattice of pixels agree
// with the reference, which tests every piece at every point.
TEST_F(PlateModelLand, EdgeColumnsAndALatticeMatchTheReference)
{
    const auto mismatches = [](int i) {
        const LandLayer& l = layers_[i];
        const Projection pj = Projection::forHeight(l.height);
        const Interior in = Interior::forHeight(l.height);
        const LandReference reference(maker_->land(), maker_->model(), maker_->frame(i).globe, 5.0 * i);
        int bad = 0;
        for (int r = in.firstRow; r <= in.lastRow; ++r)
            for (int c = in.firstColumn; c <= in.lastColumn; ++c) {
                const bool edge = c == in.firstColumn || c == in.lastColumn;
                if (edge || (r % 11 == 0 && c % 11 == 0))
                    bad += l.pieceAt(c, r) != reference.pieceAt(lonOf(pj, c), latOf(pj, r));
            }
        return bad;
    };
    std::vector<std::future<int>> pending;
    for (int i = 0; i < kReconstructionCount; ++i)
        pending.push_back(std::async(std::launch::async, mismatches, i));
    for (int i = 0; i < kReconstructionCount; ++i)
        EXPECT_EQ(pending[i].get(), 0) << "pixels unlike the reference at index " << i;
}

TEST_F(PlateModelLand, PresentDayContinentsAndPangaea)
{
    // Index 0: land and sea far from any coast.
    const LandLayer& now = layers_[0];
    const Projection pj = Projection::forHeight(now.height);
    struct Place {
        double lon, lat;
        bool land;
    };
    const Place places[] = {{22, 0, true},     {-100, 40, true}, {135, -25, true}, {100, 60, true},
                            {-60, -10, true},  {-30, 0, false},  {-150, 0, false}, {80, -15, false},
                            {-40, 40, false},  {0, -75, true}};
    for (const Place& p : places)
        EXPECT_EQ(now.pieceAt(pj.pixelColumn(p.lon), pj.pixelRow(p.lat)) >= 0, p.land) << p.lon << ", " << p.lat;

    // Africa and South America ("3rd") are one body of land at 170 Ma; today
    // the Atlantic parts them (looked for south of 5N, below the way round
    // through Panama and Eurasia).
    const auto joined = [&](int index, LonLat from, LonLat to, double northLimit) {
        const LandLayer& l = layers_[index];
        const Projection p = Projection::forHeight(l.height);
        std::vector<char> seen(l.piece.size(), 0);
        std::deque<std::pair<int, int>> todo{{p.pixelColumn(from.lon), p.pixelRow(from.lat)}};
        const int goalC = p.pixelColumn(to.lon), goalR = p.pixelRow(to.lat);
        const int topRow = p.pixelRow(northLimit);
        while (!todo.empty()) {
            const auto [c, r] = todo.front();
            todo.pop_front();
            if (c < 0 || r < topRow || c >= l.width || r >= l.height || l.colourAt(c, r) == recon::White ||
                seen[std::size_t(r) * l.width + c])
                continue;
            if (c == goalC && r == goalR)
                return true;
            seen[std::size_t(r) * l.width + c] = 1;
            todo.insert(todo.end(), {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}});
        }
        return false;
    };
    EXPECT_TRUE(joined(34, kDotPlaces[34][0], kDotPlaces[34][2], 90));
    EXPECT_TRUE(joined(0, {-60, -10}, {-68, -22}, 5));  // within South America
    EXPECT_FALSE(joined(0, {22, 0}, {-68, -22}, 5));
}
