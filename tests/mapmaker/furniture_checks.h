// Checks of everything on a map but the land, against the layout the maps
// must have. They take decoded pictures (palette indexes), so the same checks
// run on freshly drawn furniture and on the committed maps.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "furniture.h"
#include "image_format.h"
#include "site_table.h"

namespace furniture_checks {

using recon::Image;

struct Range {
    int first;
    int last;
    bool contains(int v) const { return v >= first && v <= last; }
    double centre() const { return (first + last) / 2.0; }
};

// The layout of one map height. Every number here is written out by hand.
struct HeightLayout {
    int height;
    // Projection of longitude / latitude to exact pixel places.
    double column0, columnsPerDeg, row0, rowsPerDeg;
    Range outerLeft, outerRight, outerTop, outerBottom;
    std::vector<Range> meridians;     // 180W .. 180E, 13 lines, the ends being the map edges
    std::vector<Range> parallels;     // 80N .. 80S, 7 lines, the ends being the map edges
    std::vector<Range> bandBlackColumns;  // black cells of the top and bottom bands
    std::vector<Range> bandBlackRows;     // black cells of the left and right bands
    Range topBand, bottomBand, leftBand, rightBand;
    Range upperLabelRows, lowerLabelRows;
    int leftLabelEnd;
    int leftLongestLabelBegin;  // where the left "-30°" and "-60°" begin
    Range captionRows;          // capitals
    int captionWidthTens;       // "10.0 ..." to "95.0 ..."

    Range mapColumns() const { return {meridians.front().first, meridians.back().last}; }
    Range mapRows() const { return {parallels.front().first, parallels.back().last}; }
    double lonOfColumn(double c) const { return (c - column0) / columnsPerDeg; }
    double latOfRow(double r) const { return (row0 - r) / rowsPerDeg; }
};

inline const HeightLayout& layoutFor(int height)
{
    static const HeightLayout tall{
        391, 375.7, 1.8147, 174.4, 1.8122,
        {41, 42}, {710, 710}, {22, 22}, {327, 327},
        {{49, 49}, {103, 104}, {158, 158}, {212, 213}, {267, 267}, {321, 322}, {375, 376},
         {430, 430}, {484, 485}, {539, 539}, {593, 594}, {648, 648}, {702, 703}},
        {{29, 30}, {65, 66}, {120, 120}, {174, 175}, {228, 229}, {283, 283}, {319, 320}},
        {{49, 104}, {158, 213}, {267, 322}, {375, 430}, {484, 539}, {593, 648}},
        {{29, 66}, {120, 175}, {228, 283}},
        {23, 28}, {321, 326}, {43, 48}, {704, 709},
        {0, 13}, {336, 348},
        31, 0,
        {372, 390},
        285};
    static const HeightLayout shortMap{
        390, 376.5, 1.8110, 173.9, 1.8071,
        {43, 43}, {710, 710}, {22, 22}, {326, 326},
        {{50, 51}, {105, 105}, {159, 159}, {213, 214}, {268, 268}, {322, 322}, {376, 377},
         {431, 431}, {485, 485}, {539, 540}, {594, 594}, {648, 648}, {702, 703}},
        {{29, 30}, {65, 66}, {119, 120}, {174, 174}, {228, 228}, {282, 283}, {318, 319}},
        {{50, 105}, {159, 214}, {268, 322}, {376, 431}, {485, 540}, {594, 648}},
        {{29, 66}, {119, 174}, {228, 283}},
        {23, 28}, {320, 325}, {44, 49}, {704, 709},
        {0, 13}, {335, 347},
        33, 2,
        {371, 389},
        286};
    return height == 390 ? shortMap : tall;
}

inline constexpr std::array<int, 13> kLongitudes{-180, -150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180};
inline constexpr std::array<int, 5> kLatitudes{60, 30, 0, -30, -60};

inline int expectedHeight(int index)
{
    return ((index >= 4 && index <= 9) || (index >= 16 && index <= 19)) ? 390 : 391;
}

inline int expectedCaptionWidth(int index, const HeightLayout& layout)
{
    if (index <= 1)
        return 270;
    if (index <= 19)
        return layout.captionWidthTens;
    if (index <= 21)
        return 277;
    return 300;
}

inline bool isInk(const Image& map, int x, int y)
{
    return map.at(x, y) == recon::Black;
}

// Turns a drawn canvas into palette indexes; any other colour fails the test.
inline Image toPaletteImage(const QImage& canvas)
{
    Image image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    const std::array<recon::PaletteIndex, 4> indexes{recon::Black, recon::Olive, recon::LightGreen, recon::White};
    int foreign = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const QRgb pixel = canvas.pixel(x, y) | 0xff000000u;
            auto found = std::find_if(indexes.begin(), indexes.end(),
                                      [&](recon::PaletteIndex i) { return (mapmaker::mapColour(i) | 0xff000000u) == pixel; });
            if (found == indexes.end()) {
                ++foreign;
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = 0xff;
            } else {
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = *found;
            }
        }
    EXPECT_EQ(foreign, 0) << "pixels in a colour outside the four map colours";
    return image;
}

// A map with everything but the land, drawn in the maker's order on a canvas
// of one colour.
inline QImage drawFurniture(int index, recon::PaletteIndex ground = recon::White)
{
    QImage canvas(750, expectedHeight(index), QImage::Format_RGB32);
    canvas.fill(mapmaker::mapColour(ground));
    for (std::size_t site = 0; site < 3; ++site) {
        const mapmaker::LonLat place = mapmaker::kDotPlaces[std::size_t(index)][site];
        mapmaker::drawSite(canvas, place.lon, place.lat, mapmaker::kSiteNames[site]);
    }
    mapmaker::drawGraticule(canvas);
    mapmaker::drawFrame(canvas);
    mapmaker::drawGridLabels(canvas);
    mapmaker::drawAgeCaption(canvas, index);
    return canvas;
}

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centreX() const { return (left + right) / 2.0; }
};

inline std::string describe(const Box& b)
{
    return "columns " + std::to_string(b.left) + "-" + std::to_string(b.right) + ", rows " + std::to_string(b.top) + "-"
           + std::to_string(b.bottom);
}

// Black blobs in `region`, split where `gap` or more blank columns (byColumns)
// or rows lie between them; each given by its ink box.
inline std::vector<Box> inkGroups(const Image& map, Box region, int gap, bool byColumns)
{
    std::vector<Box> groups;
    const int outerFirst = byColumns ? region.left : region.top;
    const int outerLast = byColumns ? region.right : region.bottom;
    const int innerFirst = byColumns ? region.top : region.left;
    const int innerLast = byColumns ? region.bottom : region.right;
    int blank = gap;
    for (int o = outerFirst; o <= outerLast; ++o) {
        bool any = false;
        for (int i = innerFirst; i <= innerLast; ++i) {
            const int x = byColumns ? o : i, y = byColumns ? i : o;
            if (!isInk(map, x, y))
                continue;
            if (!any && blank >= gap)
                groups.push_back(Box{x, y, x, y});
            any = true;
            Box& g = groups.back();
            g.left = std::min(g.left, x);
            g.right = std::max(g.right, x);
            g.top = std::min(g.top, y);
            g.bottom = std::max(g.bottom, y);
        }
        blank = any ? 0 : blank + 1;
    }
    return groups;
}

// Along one row (or column), black exactly inside `black` and white elsewhere
// in [from, to].
inline void expectCrossSection(const Image& map, bool row, int at, int from, int to, const std::vector<Range>& black)
{
    std::string wrong;
    for (int v = from; v <= to; ++v) {
        const bool wantBlack = std::any_of(black.begin(), black.end(), [&](const Range& r) { return r.contains(v); });
        const std::uint8_t got = row ? map.at(v, at) : map.at(at, v);
        const std::uint8_t want = wantBlack ? recon::Black : recon::White;
        if (got != want && wrong.size() < 400)
            wrong += " " + std::to_string(v) + ":" + std::to_string(got);
    }
    EXPECT_TRUE(wrong.empty()) << (row ? "row " : "column ") << at << " from " << from << " to " << to
                               << ", wrong pixels (place:index):" << wrong;
}

inline std::vector<Range> withRanges(std::vector<Range> a, const std::vector<Range>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Outer line, checker band with its cells and corner squares, inner line.
inline void checkFrame(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const Range east = l.meridians.back();
    const Range south = l.parallels.back();
    // Across the top and bottom bands: outer line, black cells (the west map
    // edge lies in the first), the east map edge, outer line; white corners.
    const std::vector<Range> acrossBand = withRanges({l.outerLeft, east, l.outerRight}, l.bandBlackColumns);
    for (Range band : {l.topBand, l.bottomBand})
        for (int y = band.first; y <= band.last; ++y)
            expectCrossSection(map, true, y, 0, map.width - 1, acrossBand);
    // Down the left and right bands, between the outer lines.
    const std::vector<Range> downBand = withRanges({l.outerTop, south, l.outerBottom}, l.bandBlackRows);
    for (Range band : {l.leftBand, l.rightBand})
        for (int x = band.first; x <= band.last; ++x)
            expectCrossSection(map, false, x, l.outerTop.first, l.outerBottom.last, downBand);
    // The outer line is closed, with blank rows and columns around it.
    for (int y = l.outerTop.first; y <= l.outerBottom.last; ++y)
        for (int x : {l.outerLeft.first, l.outerLeft.last, l.outerRight.first, l.outerRight.last})
            ASSERT_TRUE(isInk(map, x, y)) << "outer line broken at " << x << "," << y;
    expectCrossSection(map, true, l.outerTop.first, l.outerLeft.first - 9, l.outerRight.last + 8,
                       {{l.outerLeft.first, l.outerRight.last}});
    expectCrossSection(map, true, l.outerBottom.last, l.outerLeft.first - 9, l.outerRight.last + 8,
                       {{l.outerLeft.first, l.outerRight.last}});
    expectCrossSection(map, true, l.outerTop.first - 1, l.outerLeft.first, l.outerRight.last, {});
    expectCrossSection(map, true, l.outerBottom.last + 1, l.outerLeft.first, l.outerRight.last, {});
    expectCrossSection(map, false, l.outerLeft.first - 1, l.outerTop.first, l.outerBottom.last, {});
    expectCrossSection(map, false, l.outerRight.last + 1, l.outerTop.first, l.outerBottom.last, {});
}

// Every grid line black from map edge to map edge, one or two pixels wide.
inline void checkGridLines(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const Range cols = l.mapColumns(), rows = l.mapRows();
    for (const Range& m : l.meridians) {
        for (int x = m.first; x <= m.last; ++x)
            for (int y = rows.first; y <= rows.last; ++y)
                ASSERT_TRUE(isInk(map, x, y)) << "meridian column " << x << " broken at row " << y;
        // The columns beside a line are not black all the way.
        for (int x : {m.first - 1, m.last + 1}) {
            bool broken = false;
            for (int y = rows.first; y <= rows.last && !broken; ++y)
                broken = !isInk(map, x, y);
            EXPECT_TRUE(broken) << "column " << x << " beside a meridian is black from edge to edge";
        }
    }
    for (const Range& p : l.parallels) {
        for (int y = p.first; y <= p.last; ++y)
            for (int x = cols.first; x <= cols.last; ++x)
                ASSERT_TRUE(isInk(map, x, y)) << "parallel row " << y << " broken at column " << x;
        for (int y : {p.first - 1, p.last + 1}) {
            bool broken = false;
            for (int x = cols.first; x <= cols.last && !broken; ++x)
                broken = !isInk(map, x, y);
            EXPECT_TRUE(broken) << "row " << y << " beside a parallel is black from edge to edge";
        }
    }
}

// Inside the map, white everywhere but on the grid lines (a map without land
// and sites).
inline void checkEmptyMapInterior(const Image& map, int row, int column)
{
    const HeightLayout& l = layoutFor(map.height);
    expectCrossSection(map, true, row, 0, map.width - 1, withRanges({l.outerLeft, l.outerRight}, l.meridians));
    expectCrossSection(map, false, column, l.outerTop.first, l.outerBottom.last,
                       withRanges({l.outerTop, l.outerBottom}, l.parallels));
}

// The parts of one grid label, measured on its ink box.
struct LabelShape {
    bool minus = false;  // starts with a bar at mid-height of the digits
    int minusLength = 0, minusThickness = 0;
    int degreeSide = 0;  // filled square at the top right
    int degreeRaise = 0; // rows between the square's top and the digits' top
    int digitsTop = 0, digitsBottom = 0;
    Box digits;
};

inline int inkRowsInColumn(const Image& map, int x, const Box& b, int* first = nullptr, int* last = nullptr)
{
    int count = 0;
    for (int y = b.top; y <= b.bottom; ++y)
        if (isInk(map, x, y)) {
            if (count == 0 && first)
                *first = y;
            if (last)
                *last = y;
            ++count;
        }
    return count;
}

inline LabelShape measureLabel(const Image& map, const Box& b)
{
    LabelShape s;
    // Degree square: the last columns, ink only in a block at the top.
    int x = b.right;
    int sqTop = 0, sqBottom = 0;
    inkRowsInColumn(map, x, b, &sqTop, &sqBottom);
    while (x >= b.left) {
        int f = 0, l = 0;
        const int n = inkRowsInColumn(map, x, b, &f, &l);
        if (n == 0 || f != sqTop || l != sqBottom || n != l - f + 1)
            break;
        --x;
    }
    s.degreeSide = b.right - x;
    const bool squareFilled = s.degreeSide == sqBottom - sqTop + 1;
    if (!squareFilled)
        s.degreeSide = -1;
    while (x >= b.left && inkRowsInColumn(map, x, b) == 0)
        --x;
    const int digitsRight = x;
    // Minus: the first columns, one short run of rows.
    int left = b.left;
    int f0 = 0, l0 = 0;
    const int n0 = inkRowsInColumn(map, left, b, &f0, &l0);
    if (n0 <= 2 && n0 == l0 - f0 + 1) {
        int xm = left;
        while (xm <= digitsRight) {
            int f = 0, l = 0;
            const int n = inkRowsInColumn(map, xm, b, &f, &l);
            if (n == 0 || f != f0 || l != l0)
                break;
            ++xm;
        }
        s.minus = true;
        s.minusLength = xm - left;
        s.minusThickness = n0;
        while (xm <= digitsRight && inkRowsInColumn(map, xm, b) == 0)
            ++xm;
        left = xm;
    }
    s.digits = Box{left, b.bottom, digitsRight, b.top};
    for (int xx = left; xx <= digitsRight; ++xx) {
        int f = 0, l = 0;
        if (inkRowsInColumn(map, xx, b, &f, &l) > 0) {
            s.digits.top = std::min(s.digits.top, f);
            s.digits.bottom = std::max(s.digits.bottom, l);
        }
    }
    s.degreeRaise = s.digits.top - sqTop;
    if (s.minus) {
        const double mid = (s.digits.top + s.digits.bottom) / 2.0;
        const double barMid = (f0 + l0) / 2.0;
        if (std::abs(barMid - mid) > 1.0)
            s.minus = false;  // a bar, but not at mid-height
    }
    return s;
}

inline void expectLabelShape(const Image& map, const Box& b, bool negative, const std::string& what)
{
    const LabelShape s = measureLabel(map, b);
    EXPECT_EQ(s.minus, negative) << what << " at " << describe(b) << ": minus bar";
    if (negative) {
        EXPECT_TRUE(s.minusLength >= 4 && s.minusLength <= 5) << what << ": minus " << s.minusLength << " long";
        EXPECT_TRUE(s.minusThickness >= 1 && s.minusThickness <= 2) << what << ": minus " << s.minusThickness << " thick";
    }
    EXPECT_TRUE(s.degreeSide >= 3 && s.degreeSide <= 4) << what << " at " << describe(b) << ": degree square side "
                                                        << s.degreeSide;
    EXPECT_TRUE(s.degreeRaise >= 1 && s.degreeRaise <= 2) << what << ": degree square " << s.degreeRaise
                                                          << " rows above the digits";
    EXPECT_EQ(s.digits.height(), 12) << what << " at " << describe(b) << ": digit height";
}

// The grid labels found by their ink: longitude labels above and below the
// frame from west to east, latitude labels left and right from north to south.
struct GridLabels {
    std::vector<Box> upper, lower, west, east;
    bool complete() const
    {
        return upper.size() == kLongitudes.size() && lower.size() == kLongitudes.size()
               && west.size() == kLatitudes.size() && east.size() == kLatitudes.size();
    }
};

inline GridLabels findGridLabels(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const int w = map.width;
    return {inkGroups(map, {0, 0, w - 1, l.outerTop.first - 1}, 5, true),
            inkGroups(map, {0, l.outerBottom.last + 1, w - 1, l.captionRows.first - 20}, 5, true),
            inkGroups(map, {0, l.outerTop.first, l.outerLeft.first - 1, l.outerBottom.last}, 5, false),
            inkGroups(map, {l.outerRight.last + 1, l.outerTop.first, w - 1, l.outerBottom.last}, 5, false)};
}

// Longitude labels above and below the frame, latitude labels left and right.
inline void checkGridLabels(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const int w = map.width;
    const GridLabels labels = findGridLabels(map);
    const std::vector<Box>& upper = labels.upper;
    const std::vector<Box>& lower = labels.lower;
    ASSERT_EQ(upper.size(), kLongitudes.size()) << "labels above the frame";
    ASSERT_EQ(lower.size(), kLongitudes.size()) << "labels below the frame";
    for (std::size_t i = 0; i < kLongitudes.size(); ++i) {
        const std::string what = "longitude " + std::to_string(kLongitudes[i]);
        const double meridian = l.meridians[i].centre();
        for (const auto& [box, rows] : {std::pair{upper[i], l.upperLabelRows}, std::pair{lower[i], l.lowerLabelRows}}) {
            EXPECT_LE(std::abs(box.centreX() - meridian), 1.5) << what << " at " << describe(box);
            EXPECT_EQ(box.top, rows.first) << what << " at " << describe(box);
            EXPECT_EQ(box.bottom, rows.last) << what << " at " << describe(box);
            // West carries a minus; both ends of the scale read 180 without one.
            expectLabelShape(map, box, kLongitudes[i] < 0 && kLongitudes[i] != -180, what);
        }
        EXPECT_EQ(upper[i].width(), lower[i].width()) << what;
    }

    const std::vector<Box>& west = labels.west;
    const std::vector<Box>& east = labels.east;
    ASSERT_EQ(west.size(), kLatitudes.size()) << "labels left of the frame";
    ASSERT_EQ(east.size(), kLatitudes.size()) << "labels right of the frame";
    for (std::size_t i = 0; i < kLatitudes.size(); ++i) {
        const std::string what = "latitude " + std::to_string(kLatitudes[i]);
        const double parallel = l.parallels[i + 1].centre();
        for (const Box& box : {west[i], east[i]}) {
            const LabelShape s = measureLabel(map, box);
            EXPECT_LE(std::abs((s.digits.top + s.digits.bottom) / 2.0 - parallel), 1.0) << what << " at " << describe(box);
            expectLabelShape(map, box, kLatitudes[i] < 0, what);
        }
        EXPECT_EQ(west[i].right, l.leftLabelEnd) << what;
        EXPECT_TRUE(east[i].left == 719 || east[i].left == 720) << what << " begins at " << east[i].left;
        if (kLatitudes[i] <= -30) {
            EXPECT_EQ(west[i].left, l.leftLongestLabelBegin) << what;
            EXPECT_EQ(east[i].right, w - 1) << what;
        }
    }
}

inline void checkLetteringReachesEdges(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    auto rowHasInk = [&](int y) {
        for (int x = 0; x < map.width; ++x)
            if (isInk(map, x, y))
                return true;
        return false;
    };
    auto columnHasInk = [&](int x) {
        for (int y = 0; y < map.height; ++y)
            if (isInk(map, x, y))
                return true;
        return false;
    };
    EXPECT_TRUE(rowHasInk(0));
    EXPECT_TRUE(rowHasInk(map.height - 1));
    EXPECT_TRUE(columnHasInk(map.width - 1));
    EXPECT_TRUE(columnHasInk(0));  // the caption
    // The left "-30°" and "-60°" begin at the picture's edge (two columns in on
    // the shorter maps).
    for (int x = 0; x < l.leftLongestLabelBegin; ++x)
        for (int y = 0; y < l.captionRows.first - 1; ++y)
            ASSERT_FALSE(isInk(map, x, y)) << x << "," << y;
    bool any = false;
    for (int y = l.outerTop.first; y <= l.outerBottom.last; ++y)
        any = any || isInk(map, l.leftLongestLabelBegin, y);
    EXPECT_TRUE(any) << "no latitude label reaches column " << l.leftLongestLabelBegin;
}

// Outside the map frame only black and white; olive only inside the map.
inline void checkColoursByPlace(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const Range cols = l.mapColumns(), rows = l.mapRows();
    // Strictly inside the map edges.
    const Range innerCols{l.meridians.front().last + 1, l.meridians.back().first - 1};
    const Range innerRows{l.parallels.front().last + 1, l.parallels.back().first - 1};
    int foreignOutside = 0, oliveOutside = 0;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const std::uint8_t p = map.at(x, y);
            ASSERT_LE(p, 3) << "palette index " << int(p) << " at " << x << "," << y;
            const bool inside = cols.contains(x) && rows.contains(y);
            if (!inside && p != recon::Black && p != recon::White)
                ++foreignOutside;
            if (p == recon::Olive && !(innerCols.contains(x) && innerRows.contains(y)))
                ++oliveOutside;
        }
    EXPECT_EQ(foreignOutside, 0) << "pixels other than black and white outside the map";
    EXPECT_EQ(oliveOutside, 0) << "olive pixels on or outside the map edge";
}

struct Dot {
    double sumX = 0, sumY = 0;
    int count = 0;
    Box box;
    double x() const { return sumX / count; }
    double y() const { return sumY / count; }
};

// Light-green pixels grouped into dots (pixels closer than 5 to each other).
inline std::vector<Dot> findDots(const Image& map)
{
    std::vector<Dot> dots;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            if (map.at(x, y) != recon::LightGreen)
                continue;
            auto near = std::find_if(dots.begin(), dots.end(), [&](const Dot& d) {
                return x >= d.box.left - 4 && x <= d.box.right + 4 && y >= d.box.top - 4 && y <= d.box.bottom + 4;
            });
            if (near == dots.end()) {
                dots.push_back(Dot{0, 0, 0, Box{x, y, x, y}});
                near = dots.end() - 1;
            }
            near->sumX += x;
            near->sumY += y;
            ++near->count;
            near->box.left = std::min(near->box.left, x);
            near->box.right = std::max(near->box.right, x);
            near->box.top = std::min(near->box.top, y);
            near->box.bottom = std::max(near->box.bottom, y);
        }
    return dots;
}

// Three dots, each within 1 degree of its place, light green filled and
// ringed in black; no light green anywhere else.
inline void checkSiteDots(const Image& map, int index)
{
    const HeightLayout& l = layoutFor(map.height);
    const std::vector<Dot> dots = findDots(map);
    ASSERT_EQ(dots.size(), 3u) << "light-green dots";
    int green = 0;
    for (const Dot& d : dots)
        green += d.count;
    EXPECT_LT(green, 50) << "light-green pixels";
    for (int site = 0; site < 3; ++site) {
        const mapmaker::LonLat place = mapmaker::kSitePlaces[std::size_t(index)][std::size_t(site)];
        const Dot* best = nullptr;
        double bestDistance = 1e9;
        for (const Dot& d : dots) {
            const double distance = std::hypot(l.lonOfColumn(d.x()) - place.lon, l.latOfRow(d.y()) - place.lat);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &d;
            }
        }
        EXPECT_LE(bestDistance, 1.0) << mapmaker::kSiteNames[std::size_t(site)] << " dot is " << bestDistance
                                     << " degrees from its place";
        EXPECT_TRUE(best->box.width() >= 3 && best->box.width() <= 5) << "fill " << describe(best->box);
        EXPECT_TRUE(best->box.height() >= 3 && best->box.height() <= 5) << "fill " << describe(best->box);
    }
    // Each fill is ringed: its neighbours are fill or black.
    for (int y = 1; y < map.height - 1; ++y)
        for (int x = 1; x < map.width - 1; ++x) {
            if (map.at(x, y) != recon::LightGreen)
                continue;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const std::uint8_t n = map.at(x + dx, y + dy);
                ASSERT_TRUE(n == recon::LightGreen || n == recon::Black) << "dot fill at " << x << "," << y
                                                                           << " borders palette index " << int(n);
            }
        }
}

// At index 0 the dot of "1st" sits on the 30N parallel, which runs through it.
inline void checkFirstDotCutByParallel(const Image& map)
{
    const HeightLayout& l = layoutFor(map.height);
    const Range parallel30 = l.parallels[2];
    const std::vector<Dot> dots = findDots(map);
    const auto first = std::min_element(dots.begin(), dots.end(), [&](const Dot& a, const Dot& b) {
        return std::abs(a.y() - parallel30.centre()) < std::abs(b.y() - parallel30.centre());
    });
    ASSERT_NE(first, dots.end());
    const Box& b = first->box;
    EXPECT_LT(b.top, parallel30.first) << describe(b);
    EXPECT_GT(b.bottom, parallel30.last) << describe(b);
    for (int y = parallel30.first; y <= parallel30.last; ++y)
        for (int x = b.left - 1; x <= b.right + 1; ++x)
            EXPECT_TRUE(isInk(map, x, y)) << "30N line broken by the dot at " << x << "," << y;
}

}  // namespace furniture_checks
