// The 35 committed maps, read back through the image reader: sizes, colours
// and everything on them but the land.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "furniture_checks.h"
#include "lettering_checks.h"
#include "image_format.h"

using namespace furniture_checks;

namespace {

// Builds the file name from the index, zero-padded to two digits (7 gives 07.pic, 34 gives
// 34.pic). The file is placed under the directory the build supplies as RECONSTRUCTIONS_DIR.
std::filesystem::path mapPath(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "%02d.pic", index);
    return std::filesystem::path(RECONSTRUCTIONS_DIR) / name;
}

bool anyMapCommitted()
{
    // Looks at indexes 0 to 34. One file present is enough to run the tests; any maps still absent
    // then fail as unopenable rather than being skipped.
    for (int i = 0; i < 35; ++i)
        if (std::filesystem::exists(mapPath(i)))
            return true;
    return false;
}

// Reads each map once; a missing or unreadable map fails the test that asks.
const Image* committedMap(int index)
{
    // One slot per index, kept for the whole test program; the index must lie in 0 to 34. A failed
    // read leaves its slot empty, so a later test reads the file again and reports the failure
    // under its own name.
    static std::array<std::optional<Image>, 35> maps;
    if (!maps[std::size_t(index)]) {
        std::ifstream in(mapPath(index), std::ios::binary);
        if (!in) {
            ADD_FAILURE() << "cannot open " << mapPath(index);
            return nullptr;
        }
        // The whole file, to the end of the stream, is handed as bytes to recon::readImage.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            maps[std::size_t(index)] = recon::readImage(bytes);
        } catch (const recon::FormatError& e) {
            // The reader's offset points the failure at the byte where decoding stopped.
            ADD_FAILURE() << mapPath(index) << ": " << e.what() << " at byte " << e.offset();
            return nullptr;
        }
    }
    return &*maps[std::size_t(index)];
}

// Runs `check` on every committed map, skipping the test while none exist.
void forEveryMap(const std::function<void(const Image&, int)>& check)
{
    // GTEST_SKIP returns from this helper rather than from the test body. Every test that calls it
    // does nothing afterwards, so the skip still ends the test.
    if (!anyMapCommitted())
        GTEST_SKIP() << "no maps in " << RECONSTRUCTIONS_DIR << " yet";
    for (int index = 0; index < 35; ++index) {
        // Tags every failure raised inside the check with the index of the map being checked.
        SCOPED_TRACE("map " + std::to_string(index));
        const Image* map = committedMap(index);
        // The unreadable map has already added its failure; the loop moves on so the remaining
        // maps are still checked.
        if (!map)
            continue;
        // Width is fixed at 750 and height depends on the index through expectedHeight. A map of
        // the wrong size is kept from the checks, which read pixels by the layout of the expected
        // height.
        if (map->width != 750 || map->height != expectedHeight(index)) {
            ADD_FAILURE() << "size " << map->width << " x " << map->height;
            continue;
        }
        check(*map, index);
    }
}

}  // namespace

TEST(CommittedMaps, SizeAndPalette)
{
    forEveryMap([](const Image& map, int) {
        // One palette byte per pixel: a 391-row map holds 750 x 391 = 293,250.
        EXPECT_EQ(map.pixels.size(), std::size_t(750) * std::size_t(map.height));
        EXPECT_TRUE(map.palette == recon::reconstructionPalette());
    });
}

TEST(CommittedMaps, AllFourColoursAndNoOther)
{
    forEveryMap([](const Image& map, int) {
        std::array<int, 4> counts{};
        for (std::uint8_t p : map.pixels) {
            // A value above 3 would index past counts. ASSERT leaves only this lambda, so the
            // check of this map stops while later maps still run.
            ASSERT_LE(p, 3);
            ++counts[p];
        }
        // All four indexes must appear at least once on every map.
        for (int i = 0; i < 4; ++i)
            EXPECT_GT(counts[std::size_t(i)], 0) << "palette index " << i << " unused";
    });
}

TEST(CommittedMaps, OliveOnlyInsideAndOnlyBlackAndWhiteOutside)
{
    forEveryMap([](const Image& map, int) { checkColoursByPlace(map); });
}

TEST(CommittedMaps, Frame)
{
    forEveryMap([](const Image& map, int) { checkFrame(map); });
}

TEST(CommittedMaps, GridLinesUnbrokenOverLandAndDots)
{
    forEveryMap([](const Image& map, int) { checkGridLines(map); });
}

TEST(CommittedMaps, GridLabels)
{
    forEveryMap([](const Image& map, int) { checkGridLabels(map); });
}

TEST(CommittedMaps, GridLabelLettering)
{
    forEveryMap([](const Image& map, int) { lettering_checks::checkGridLabelLettering(map); });
}

TEST(CommittedMaps, AgeCaption)
{
    forEveryMap([](const Image& map, int index) { lettering_checks::checkAgeCaption(map, index); });
}

// The site labels lie among coasts and grid lines, so their metrics are
// measured where they are drawn alone; here every black pixel of the site
// marks drawn now is black on the map.
TEST(CommittedMaps, SiteMarksAsDrawnNow)
{
    forEveryMap([](const Image& map, int index) {
        QImage canvas(map.width, map.height, QImage::Format_RGB32);
        canvas.fill(mapmaker::mapColour(recon::White));
        // All three sites of this index are drawn with today's drawing code on a white canvas of
        // the map's size. This gives the black pixels the committed map must contain.
        for (std::size_t site = 0; site < 3; ++site) {
            const mapmaker::LonLat place = mapmaker::kDotPlaces[std::size_t(index)][site];
            mapmaker::drawSite(canvas, place.lon, place.lat, mapmaker::kSiteNames[site]);
        }
        const Image sites = toPaletteImage(canvas);
        // Only pixels black among the sites but not black on the map count. Extra black on the
        // map, such as coasts, grid or frame, is allowed.
        int missing = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                if (sites.at(x, y) == recon::Black && map.at(x, y) != recon::Black)
                    ++missing;
        EXPECT_EQ(missing, 0) << "black pixels of the site marks missing from the map";
    });
}

TEST(CommittedMaps, LetteringReachesThePictureEdges)
{
    forEveryMap([](const Image& map, int) { checkLetteringReachesEdges(map); });
}

TEST(CommittedMaps, SiteDotsAtTheirPlaces)
{
    forEveryMap([](const Image& map, int index) { checkSiteDots(map, index); });
}

// Outside the map the committed picture is exactly the furniture drawn now.
TEST(CommittedMaps, OutsideTheMapSameAsFreshlyDrawnFurniture)
{
    forEveryMap([](const Image& map, int index) {
        // This index's furniture is drawn afresh and turned into palette indexes for a
        // pixel-by-pixel comparison.
        const Image fresh = toPaletteImage(drawFurniture(index));
        const HeightLayout& l = layoutFor(map.height);
        int differing = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                if (!(l.mapColumns().contains(x) && l.mapRows().contains(y)) && map.at(x, y) != fresh.at(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0);
    });
}

TEST(CommittedMaps, FirstDotOfIndexZeroIsCutByThe30NParallel)
{
    if (!anyMapCommitted())
        GTEST_SKIP() << "no maps in " << RECONSTRUCTIONS_DIR << " yet";
    // Only index 0 is needed here. ASSERT_NE stops the test if that one map is missing or
    // unreadable, even when other maps exist.
    const Image* map = committedMap(0);
    ASSERT_NE(map, nullptr);
    checkFirstDotCutByParallel(*map);
}
