// Map furniture drawn on its own (no land): frame, graticule, labels, sites,
// caption.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "furniture.h"
#include "furniture_checks.h"
#include "lettering_checks.h"

using namespace furniture_checks;

namespace {

const Image& furnitureOnly(int index)
{
    // Each index is drawn and converted on first request, then kept for the whole program.
    // std::map keeps references to existing elements valid as entries are added, so a reference
    // returned earlier stays usable.
    static std::map<int, Image> cache;
    auto found = cache.find(index);
    if (found == cache.end())
        found = cache.emplace(index, toPaletteImage(drawFurniture(index))).first;
    return found->second;
}

QImage blankCanvas(int height)
{
    // The canvas is 750 wide, RGB32, and filled white before any drawing step.
    // Furniture.CanvasOfAnotherSizeOrFormatIsRefused shows the steps refuse other widths and
    // formats.
    QImage canvas(750, height, QImage::Format_RGB32);
    canvas.fill(mapmaker::mapColour(recon::White));
    return canvas;
}

}  // namespace

TEST(AgeCaption, TextOfEveryKindOfIndex)
{
    // The age is five times the index. These cases cover one-, two- and three-digit ages. Indexes
    // 20 and 21 (100 and 105 Ma) are written without a decimal, while 110 Ma and beyond keep ".0",
    // so each spelling is pinned.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "0.0 Ma Reconstruction"},    {1, "5.0 Ma Reconstruction"},    {2, "10.0 Ma Reconstruction"},
        {19, "95.0 Ma Reconstruction"},  {20, "100 Ma Reconstruction"},   {21, "105 Ma Reconstruction"},
        {22, "110.0 Ma Reconstruction"}, {34, "170.0 Ma Reconstruction"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(mapmaker::ageCaption(index).toStdString(), text) << "index " << index;
}

TEST(AgeCaption, IndexOutsideTheRangeIsRefused)
{
    // Valid indexes run from 0 to 34; one step outside at either end throws std::out_of_range.
    EXPECT_THROW(mapmaker::ageCaption(-1), std::out_of_range);
    EXPECT_THROW(mapmaker::ageCaption(35), std::out_of_range);
}

TEST(MapColour, TheFourPaletteColours)
{
    // Each palette colour is pinned to its exact 8-bit RGB value.
    EXPECT_EQ(mapmaker::mapColour(recon::Black), qRgb(0, 0, 0));
    EXPECT_EQ(mapmaker::mapColour(recon::Olive), qRgb(199, 199, 80));
    EXPECT_EQ(mapmaker::mapColour(recon::LightGreen), qRgb(199, 255, 195));
    EXPECT_EQ(mapmaker::mapColour(recon::White), qRgb(255, 255, 255));
}

// Indexes of both heights and of every caption width.
static void forFurnitureOnlyMaps(const std::function<void(const Image&, int)>& check)
{
    // The first test that asks draws each index through furnitureOnly; later tests reuse the
    // drawing.
    for (int index : {0, 3, 4, 19, 20, 22, 34}) {
        SCOPED_TRACE("index " + std::to_string(index));
        check(furnitureOnly(index), index);
    }
}

TEST(FurnitureOnlyMap, Size)
{
    forFurnitureOnlyMaps([](const Image& map, int index) {
        EXPECT_EQ(map.width, 750);
        EXPECT_EQ(map.height, expectedHeight(index));
    });
}

TEST(FurnitureOnlyMap, ColoursWithoutLand)
{
    forFurnitureOnlyMaps([](const Image& map, int) {
        std::array<int, 4> counts{};
        for (std::uint8_t p : map.pixels) {
            // ASSERT leaves only the lambda, so a stray value above 3 ends this index's checks and
            // the next index still runs.
            ASSERT_LE(p, 3);
            ++counts[p];
        }
        EXPECT_GT(counts[recon::Black], 0);
        // With no land drawn, olive must be entirely absent, while black, light green and white
        // each appear.
        EXPECT_EQ(counts[recon::Olive], 0);
        EXPECT_GT(counts[recon::LightGreen], 0);
        EXPECT_GT(counts[recon::White], 0);
        checkColoursByPlace(map);
    });
}

TEST(FurnitureOnlyMap, Frame)
{
    forFurnitureOnlyMaps([](const Image& map, int) { checkFrame(map); });
}

TEST(FurnitureOnlyMap, GridLines)
{
    forFurnitureOnlyMaps([](const Image& map, int) {
        checkGridLines(map);
        // A row and a column through the map away from sites and labels: only
        // the grid and frame lines are black.
        checkEmptyMapInterior(map, 90, 140);
    });
}

TEST(FurnitureOnlyMap, GridLabels)
{
    forFurnitureOnlyMaps([](const Image& map, int) { checkGridLabels(map); });
}

TEST(FurnitureOnlyMap, GridLabelLettering)
{
    forFurnitureOnlyMaps([](const Image& map, int) { lettering_checks::checkGridLabelLettering(map); });
}

TEST(FurnitureOnlyMap, AgeCaption)
{
    forFurnitureOnlyMaps([](const Image& map, int index) { lettering_checks::checkAgeCaption(map, index); });
}

TEST(FurnitureOnlyMap, LetteringReachesThePictureEdges)
{
    forFurnitureOnlyMaps([](const Image& map, int) { checkLetteringReachesEdges(map); });
}

TEST(FurnitureOnlyMap, SiteDots)
{
    forFurnitureOnlyMaps([](const Image& map, int index) { checkSiteDots(map, index); });
}

TEST(FurnitureOnlyMap, FirstDotOfIndexZeroIsCutByThe30NParallel) { checkFirstDotCutByParallel(furnitureOnly(0)); }

TEST(FurnitureOnlyMap, SameOutsideTheMapForEveryIndexOfOneHeightButTheCaption)
{
    // Each pair is expected to share a height, which ASSERT_EQ confirms before any pixels are
    // compared.
    for (auto [a, b] : {std::pair{0, 34}, std::pair{4, 19}}) {
        const Image& first = furnitureOnly(a);
        const Image& second = furnitureOnly(b);
        const HeightLayout& l = layoutFor(first.height);
        ASSERT_EQ(first.height, second.height);
        int differing = 0;
        // Rows stop two short of the caption's first row, so the caption and the blank row just
        // above it are left out. Pixels inside the map rectangle are skipped too.
        for (int y = 0; y < l.captionRows.first - 1; ++y)
            for (int x = 0; x < first.width; ++x)
                if (!(l.mapColumns().contains(x) && l.mapRows().contains(y)) && first.at(x, y) != second.at(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0) << "indexes " << a << " and " << b;
    }
}

// Land covering the whole canvas: the graticule, dots and frame lie over it,
// and nothing of it is left outside the map.
TEST(FurnitureOverLand, LinesDotsAndFrameLieOverTheLand)
{
    // The land here covers the entire canvas in olive, so every furniture check must still pass
    // with it underneath.
    for (int index : {0, 4}) {
        SCOPED_TRACE(index);
        const Image map = toPaletteImage(drawFurniture(index, recon::Olive));
        checkColoursByPlace(map);
        checkFrame(map);
        checkGridLines(map);
        checkGridLabels(map);
        lettering_checks::checkAgeCaption(map, index);
        checkSiteDots(map, index);
        // Land still fills the map between the lines.
        const HeightLayout& l = layoutFor(map.height);
        // The first pixel lies inside the map away from lines. The other two sit just past the
        // first meridian and parallel and just before the last ones, so olive there shows the land
        // survives between the grid lines.
        EXPECT_EQ(map.at(140, 90), recon::Olive);
        EXPECT_EQ(map.at(l.meridians.front().last + 1, l.parallels.front().last + 1), recon::Olive);
        EXPECT_EQ(map.at(l.meridians.back().first - 1, l.parallels.back().first - 1), recon::Olive);
    }
}

// One site drawn alone on an empty canvas: the dot and its label.
TEST(SiteMark, DotAndLabelBelowRightOfIt)
{
    struct Case {
        int height;
        double lon, lat;
        const char* label;
    };
    // Three sites on each height; each label appears once per height, at a different place.
    const std::vector<Case> cases{
        {391, 6, 30, "1st"}, {391, 16, 10, "2nd"}, {391, -71, -20, "3rd"},
        {390, -1, 27, "1st"}, {390, -47, -2, "2nd"}, {390, -88, -25, "3rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.lon) + "," + std::to_string(c.lat) + " on "
                     + std::to_string(c.height));
        QImage canvas = blankCanvas(c.height);
        mapmaker::drawSite(canvas, c.lon, c.lat, c.label);
        const Image map = toPaletteImage(canvas);
        const HeightLayout& l = layoutFor(c.height);

        // Exactly one dot must be found. Its centre, turned back into degrees by the layout, must
        // lie within half a degree of the requested place, measured as a straight line in degrees.
        const std::vector<Dot> dots = findDots(map);
        ASSERT_EQ(dots.size(), 1u);
        const Dot& fill = dots[0];
        EXPECT_LE(std::hypot(l.lonOfColumn(fill.x()) - c.lon, l.latOfRow(fill.y()) - c.lat), 0.5);
        // The light-green fill is 3 to 5 pixels in each direction.
        EXPECT_TRUE(fill.box.width() >= 3 && fill.box.width() <= 5) << describe(fill.box);
        EXPECT_TRUE(fill.box.height() >= 3 && fill.box.height() <= 5) << describe(fill.box);

        // The rim: black pixels touching the fill, side or corner.
        Box rim{fill.box.left, fill.box.top, fill.box.right, fill.box.bottom};
        std::vector<std::pair<int, int>> rimPixels;
        // The scan reaches two pixels beyond the fill on every side. A black pixel joins the rim
        // only if one of its eight neighbours is light green, which keeps nearby label ink out of
        // the ring. The rim box starts as the fill's box and only grows.
        for (int y = fill.box.top - 2; y <= fill.box.bottom + 2; ++y)
            for (int x = fill.box.left - 2; x <= fill.box.right + 2; ++x) {
                if (map.at(x, y) != recon::Black)
                    continue;
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || map.at(x + dx, y + dy) == recon::LightGreen;
                if (!touches)
                    continue;
                rimPixels.push_back({x, y});
                rim.left = std::min(rim.left, x);
                rim.right = std::max(rim.right, x);
                rim.top = std::min(rim.top, y);
                rim.bottom = std::max(rim.bottom, y);
            }
        EXPECT_TRUE(rim.width() >= 6 && rim.width() <= 8) << "dot " << describe(rim);
        EXPECT_TRUE(rim.height() >= 6 && rim.height() <= 8) << "dot " << describe(rim);
        // How far the rim reaches past the fill on each side; both sides must be 1 or 2.
        const int rimLeft = fill.box.left - rim.left, rimRight = rim.right - fill.box.right;
        EXPECT_TRUE(rimLeft >= 1 && rimLeft <= 2 && rimRight >= 1 && rimRight <= 2) << "rim " << rimLeft << "/" << rimRight;

        // The label: every black pixel that is not the rim.
        Box label{750, c.height, -1, -1};
        // With only this site on the canvas, every black pixel outside the rim is label. The box
        // starts inverted, so the first pixel found sets all four sides, and right stays -1 if
        // none is found.
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                if (map.at(x, y) == recon::Black
                    && std::find(rimPixels.begin(), rimPixels.end(), std::pair{x, y}) == rimPixels.end()) {
                    label.left = std::min(label.left, x);
                    label.right = std::max(label.right, x);
                    label.top = std::min(label.top, y);
                    label.bottom = std::max(label.bottom, y);
                }
        ASSERT_GE(label.right, 0) << "no label";
        // 12 rows, matching siteLabelStyle's digits and d on rows 0 to 11.
        EXPECT_EQ(label.height(), 12) << describe(label);
        EXPECT_GT(label.left, fill.box.right) << "label right of the fill";
        EXPECT_GT(label.top, fill.box.bottom) << "label below the fill";
        // The smallest straight-line distance from the label box's top-left corner to any rim
        // pixel.
        double nearest = 1e9;
        for (auto [x, y] : rimPixels)
            nearest = std::min(nearest, std::hypot(label.left - x, label.top - y));
        EXPECT_LE(nearest, 3.0) << "label's top-left corner from the dot's rim";

        // The label's top row serves as the line's top, as siteLabelStyle counts rows from the
        // digits' top.
        lettering_checks::checkText(map, label, label.top, c.label, lettering_checks::siteLabelStyle(), "site label");
    }
}

TEST(SiteMark, DotThatWouldLeaveTheMapIsRefused)
{
    // Both places lie near the map's right and bottom edges, close enough that the dot would reach
    // past the map.
    QImage canvas = blankCanvas(391);
    EXPECT_THROW(mapmaker::drawSite(canvas, 179.5, 0, "1st"), std::out_of_range);
    EXPECT_THROW(mapmaker::drawSite(canvas, 0, -79.5, "1st"), std::out_of_range);
}

TEST(Furniture, CanvasOfAnotherSizeOrFormatIsRefused)
{
    // Every step is tried on every bad canvas, and each pair must throw std::invalid_argument.
    const std::vector<std::pair<const char*, std::function<void(QImage&)>>> steps{
        {"site", [](QImage& m) { mapmaker::drawSite(m, 0, 0, "1st"); }},
        {"graticule", [](QImage& m) { mapmaker::drawGraticule(m); }},
        {"frame", [](QImage& m) { mapmaker::drawFrame(m); }},
        {"grid labels", [](QImage& m) { mapmaker::drawGridLabels(m); }},
        {"caption", [](QImage& m) { mapmaker::drawAgeCaption(m, 0); }},
    };
    // Each canvas departs from the 750 x 391 RGB32 canvas in one respect: one row too many, one
    // column too few, an alpha format, or a null image.
    const std::vector<QImage> canvases{QImage(750, 392, QImage::Format_RGB32), QImage(749, 391, QImage::Format_RGB32),
                                       QImage(750, 391, QImage::Format_ARGB32), QImage()};
    // Each canvas is copied into the loop, so a step that draws before throwing leaves the list
    // unchanged for the next step.
    for (const auto& [name, step] : steps)
        for (QImage canvas : canvases)
            EXPECT_THROW(step(canvas), std::invalid_argument) << name << " on " << canvas.width() << " x "
                                                              << canvas.height() << " format " << canvas.format();
}
