#include "furniture.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "glyphs.h"
#include "lettering.h"
#include "projection.h"

namespace mapmaker {

namespace {

// A grid line covers every pixel whose centre lies within this distance of the
// line's exact place, so that it comes out one or two pixels wide.
constexpr double kLineHalfWidth = 0.79;
// The frame's outer line runs this far outside the map edge.
constexpr double kOuterLineOffset = 7.5;

constexpr int kMeridianStep = 30;
constexpr int kEdgeLatitude = 80;

// Grid labels are digits plus a minus bar and a degree square.
constexpr int kMinusLength = 5;
constexpr int kMinusThickness = 2;
constexpr int kMinusGap = 2;       // blank columns between the minus and the digits
constexpr int kDegreeSide = 4;
constexpr int kDegreeGap = 3;      // blank columns between the digits and the degree sign
// The right-hand margin is a column narrower than the left one: the labels
// there keep their degree sign one column closer so that the longest still
// end on the picture's last column.
constexpr int kRightDegreeGap = 2;
// How far the degree square's top stands above the digits: the upper labels
// fill the strip from the picture's top edge down to their blank rows.
constexpr int kUpperDegreeRaise = 2;
constexpr int kDegreeRaise = 1;
// Blank rows or columns between a grid label and the frame's outer line.
constexpr int kLongitudeLabelClearance = 8;
constexpr int kLeftLabelClearance = 9;
constexpr int kRightLabelClearance = 8;

// Site dot: 0 outside, 1 black rim, 2 light-green fill; centred on the middle.
constexpr int kDotSize = 7;
constexpr std::array<std::array<int, kDotSize>, kDotSize> kDot{{
    {0, 0, 1, 1, 1, 0, 0},
    {0, 1, 1, 2, 1, 1, 0},
    {1, 1, 2, 2, 2, 1, 1},
    {1, 2, 2, 2, 2, 2, 1},
    {1, 1, 2, 2, 2, 1, 1},
    {0, 1, 1, 2, 1, 1, 0},
    {0, 0, 1, 1, 1, 0, 0},
}};
// The site label's ink starts this far right of and below the dot's centre,
// just off the dot's lower-right rim.
constexpr int kSiteLabelOffset = 3;

struct Span {
    int first;
    int last;
};

Span lineSpan(double centre)
{
    return {int(std::ceil(centre - kLineHalfWidth)), int(std::floor(centre + kLineHalfWidth))};
}

// Columns and rows of the frame, all following from the projection.
struct Layout {
    Projection projection;
    int width;
    int height;
    Span west, east, north, south;                      // map edges (the frame's inner line)
    Span outerWest, outerEast, outerNorth, outerSouth;  // the frame's outer line

    Span meridian(int lon) const { return lineSpan(projection.column(lon)); }
    Span parallel(int lat) const { return lineSpan(projection.row(lat)); }
};

Layout layoutFor(const QImage& map)
{
    if (map.format() != QImage::Format_RGB32)
        throw std::invalid_argument("map canvas must be an RGB32 image");
    if (map.width() != kMapWidth || (map.height() != 390 && map.height() != 391))
        throw std::invalid_argument("map canvas must be 750 x 390 or 750 x 391, not "
                                    + std::to_string(map.width()) + " x " + std::to_string(map.height()));
    const Projection p = Projection::forHeight(map.height());
    const double west = p.column(-180), east = p.column(180);
    const double north = p.row(kEdgeLatitude), south = p.row(-kEdgeLatitude);
    return Layout{p,
                  map.width(),
                  map.height(),
                  lineSpan(west),
                  lineSpan(east),
                  lineSpan(north),
                  lineSpan(south),
                  lineSpan(west - kOuterLineOffset),
                  lineSpan(east + kOuterLineOffset),
                  lineSpan(north - kOuterLineOffset),
                  lineSpan(south + kOuterLineOffset)};
}

void fill(QImage& map, Span columns, Span rows, recon::PaletteIndex colour)
{
    const QRgb rgb = mapColour(colour);
    for (int y = rows.first; y <= rows.last; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = columns.first; x <= columns.last; ++x)
            line[x] = rgb;
    }
}

// A grid label: optional minus bar, the digits, the degree square.
struct GridLabel {
    Ink ink;
    int digitsTop;     // row of the digits' top within the ink
    int digitsHeight;
};

GridLabel gridLabel(int degrees, int degreeGap, int degreeRaise)
{
    const Ink digits = renderText(std::to_string(std::abs(degrees)), gridLabelFont());
    const bool minus = degrees < 0;
    const int digitsLeft = minus ? kMinusLength + kMinusGap : 0;
    const int degreeLeft = digitsLeft + digits.width() + degreeGap;
    const int digitsTop = degreeRaise;
    GridLabel label{Ink(degreeLeft + kDegreeSide, std::max(digitsTop + digits.height(), kDegreeSide)), digitsTop,
                    digits.height()};
    if (minus)
        label.ink.add(blockInk(kMinusLength, kMinusThickness), 0, digitsTop + (digits.height() - kMinusThickness) / 2);
    label.ink.add(digits, digitsLeft, digitsTop);
    label.ink.add(blockInk(kDegreeSide, kDegreeSide), degreeLeft, 0);
    return label;
}

// Top row of a latitude label whose digits are centred on the row `centre`.
int centredTop(const GridLabel& label, double centre)
{
    return int(std::lround(centre - (label.digitsHeight - 1) / 2.0)) - label.digitsTop;
}

}  // namespace

QRgb mapColour(recon::PaletteIndex index)
{
    switch (index) {
    case recon::Black: return qRgb(0, 0, 0);
    case recon::Olive: return qRgb(199, 199, 80);
    case recon::LightGreen: return qRgb(199, 255, 195);
    case recon::White: return qRgb(255, 255, 255);
    }
    throw std::invalid_argument("no map colour for palette index " + std::to_string(int(index)));
}

QString ageCaption(int index)
{
    if (index < 0 || index > 34)
        throw std::out_of_range("no reconstruction index " + std::to_string(index));
    const int age = 5 * index;
    // 100 and 105 Ma are written without a decimal.
    const QString number = (age == 100 || age == 105) ? QString::number(age) : QString::number(age) + QStringLiteral(".0");
    return number + QStringLiteral(" Ma Reconstruction");
}

void drawSite(QImage& map, double lonDeg, double latDeg, std::string_view label)
{
    const Layout layout = layoutFor(map);
    const int cx = layout.projection.pixelColumn(lonDeg);
    const int cy = layout.projection.pixelRow(latDeg);
    const int half = kDotSize / 2;
    if (cx - half < layout.west.first || cx + half > layout.east.last || cy - half < layout.north.first
        || cy + half > layout.south.last)
        throw std::out_of_range("site dot outside the map");
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x)
            if (kDot[y][x] != 0)
                map.setPixel(cx - half + x, cy - half + y, mapColour(kDot[y][x] == 1 ? recon::Black : recon::LightGreen));
    renderText(label, siteLabelFont()).stampOnto(map, cx + kSiteLabelOffset, cy + kSiteLabelOffset);
}

void drawGraticule(QImage& map)
{
    const Layout layout = layoutFor(map);
    const Span mapColumns{layout.west.first, layout.east.last};
    const Span mapRows{layout.north.first, layout.south.last};
    for (int lon = -180; lon <= 180; lon += kMeridianStep)
        fill(map, layout.meridian(lon), mapRows, recon::Black);
    for (int lat = -60; lat <= 60; lat += kMeridianStep)
        fill(map, mapColumns, layout.parallel(lat), recon::Black);
}

void drawFrame(QImage& map)
{
    const Layout l = layoutFor(map);
    const Span allColumns{0, l.width - 1};
    const Span allRows{0, l.height - 1};

    // Nothing of the map reaches past its edges: everything outside is white.
    fill(map, allColumns, {0, l.north.first - 1}, recon::White);
    fill(map, allColumns, {l.south.last + 1, l.height - 1}, recon::White);
    fill(map, {0, l.west.first - 1}, allRows, recon::White);
    fill(map, {l.east.last + 1, l.width - 1}, allRows, recon::White);

    // Inner line: the map edges, carried on across the checker band to the
    // outer line, which leaves a white square in each corner of the band.
    const Span bandColumns{l.outerWest.first, l.outerEast.last};
    const Span bandRows{l.outerNorth.first, l.outerSouth.last};
    fill(map, l.west, bandRows, recon::Black);
    fill(map, l.east, bandRows, recon::Black);
    fill(map, bandColumns, l.north, recon::Black);
    fill(map, bandColumns, l.south, recon::Black);

    // Checker band. A cell is black when the edge it starts from (west in the
    // top and bottom bands, south in the side bands) lies on a multiple of 60
    // degrees; a black cell covers the grid lines at both its ends.
    const Span topBand{l.outerNorth.last + 1, l.north.first - 1};
    const Span bottomBand{l.south.last + 1, l.outerSouth.first - 1};
    const Span westBand{l.outerWest.last + 1, l.west.first - 1};
    const Span eastBand{l.east.last + 1, l.outerEast.first - 1};
    for (int lon = -180; lon < 180; lon += kMeridianStep) {
        if (lon % 60 != 0)
            continue;
        const Span cell{l.meridian(lon).first, l.meridian(lon + kMeridianStep).last};
        fill(map, cell, topBand, recon::Black);
        fill(map, cell, bottomBand, recon::Black);
    }
    // Side cells run between parallels; the end cells are the visible parts of
    // the 30-degree cells 60N..90N and 90S..60S.
    for (int south = -90; south < 90; south += kMeridianStep) {
        if (south % 60 != 0)
            continue;
        const int north = south + kMeridianStep;
        const Span cell{north >= 90 ? l.north.first : l.parallel(north).first,
                        south <= -90 ? l.south.last : l.parallel(south).last};
        fill(map, westBand, cell, recon::Black);
        fill(map, eastBand, cell, recon::Black);
    }

    // Outer line.
    fill(map, l.outerWest, bandRows, recon::Black);
    fill(map, l.outerEast, bandRows, recon::Black);
    fill(map, bandColumns, l.outerNorth, recon::Black);
    fill(map, bandColumns, l.outerSouth, recon::Black);
}

void drawGridLabels(QImage& map)
{
    const Layout l = layoutFor(map);
    for (int lon = -180; lon <= 180; lon += kMeridianStep) {
        // Both ends of the scale read 180 degrees, without a sign.
        const int value = std::abs(lon) == 180 ? 180 : lon;
        const double centre = l.projection.column(lon);
        const GridLabel upper = gridLabel(value, kDegreeGap, kUpperDegreeRaise);
        const GridLabel lower = gridLabel(value, kDegreeGap, kDegreeRaise);
        const int left = int(std::lround(centre - (upper.ink.width() - 1) / 2.0));
        upper.ink.stampOnto(map, left, l.outerNorth.first - kLongitudeLabelClearance - upper.ink.height());
        lower.ink.stampOnto(map, left, l.outerSouth.last + kLongitudeLabelClearance + 1);
    }
    for (int lat = -60; lat <= 60; lat += kMeridianStep) {
        const double centre = l.projection.row(lat);
        const GridLabel west = gridLabel(lat, kDegreeGap, kDegreeRaise);
        const GridLabel east = gridLabel(lat, kRightDegreeGap, kDegreeRaise);
        west.ink.stampOnto(map, l.outerWest.first - kLeftLabelClearance - west.ink.width(), centredTop(west, centre));
        east.ink.stampOnto(map, l.outerEast.last + kRightLabelClearance + 1, centredTop(east, centre));
    }
}

void drawAgeCaption(QImage& map, int index)
{
    layoutFor(map);
    const Ink caption = renderText(ageCaption(index).toStdString(), captionFont(map.height()));
    caption.stampOnto(map, 0, map.height() - caption.height());
}

}  // namespace mapmaker
