#include "image_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace fmt_test;

namespace {

// Noise of n pixels with no two neighbours equal and different from `avoid`
// at both ends, so it stays pending and joins no run around it.
void addNoise(Bytes& row, std::size_t n, std::uint8_t avoid) {
    std::uint8_t prev = avoid;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t v = std::uint8_t((prev + 1 + (i % 2)) % 4);
        if (v == prev || (i + 1 == n && v == avoid)) v = std::uint8_t((v + 1) % 4);
        if (v == prev) v = std::uint8_t((v + 1) % 4);
        row.push_back(v);
        prev = v;
    }
}

// Rows of 750 pixels that between them hold an encoded run of every count
// 4..254, singles and pairs of singles, absolute runs of every length 3..40
// and longer ones up to 255, and rows of more than 255 pending pixels.
Bytes catalogue(int& height) {
    const std::size_t width = 750;
    std::vector<Bytes> rows;
    Bytes cur;
    auto finish = [&] {
        Bytes r = cur;
        r.resize(width, 3);
        if (cur.size() < width && cur.size() > 0 && cur.back() == 3) r.back() = 0;
        rows.push_back(r);
        cur.clear();
    };
    for (std::size_t n = 4; n <= 254; ++n) {
        const std::uint8_t v = std::uint8_t(n % 3);  // 0..2; the row's fill is 3
        const std::size_t noise = (n % 41) < 3 ? (n % 41) + 1 : n % 41;
        if (cur.size() + noise + n + 1 > width) finish();
        addNoise(cur, noise, v);
        add(cur, n, v);
    }
    finish();
    for (std::size_t n : {40u, 60u, 100u, 253u, 254u, 255u, 256u, 300u, 509u, 750u}) {
        addNoise(cur, n, 3);
        finish();
    }
    height = int(rows.size());
    Bytes px;
    for (const Bytes& r : rows) px.insert(px.end(), r.begin(), r.end());
    return px;
}

void expectRoundTrip(int width, int height, const Bytes& px) {
    const Bytes stored = recon::writeStoredImage(width, height, px);
    const Bytes file(stored.begin() + 8, stored.end());

    // Lengths agree: wrapper, file size field, image size and the stream.
    EXPECT_EQ(getLE(stored, 4, 4), file.size());
    EXPECT_EQ(getLE(file, 2, 4), file.size());
    EXPECT_EQ(getLE(file, 34, 4), file.size() - 1078);
    EXPECT_EQ(file.size() % 2, 0u);

    const recon::Image img = recon::readImage(stored);
    EXPECT_EQ(img.width, width);
    EXPECT_EQ(img.height, height);
    EXPECT_EQ(img.palette, recon::reconstructionPalette());
    ASSERT_EQ(img.pixels.size(), px.size());
    EXPECT_TRUE(img.pixels == px) << "decoded pixels differ";

    const recon::Image bare = recon::readImage(file);
    EXPECT_TRUE(bare.pixels == px);

    EXPECT_TRUE(recon::writeStoredImage(img.width, img.height, img.pixels) == stored) << "rewritten bytes differ";
    EXPECT_TRUE(recon::writeBitmapFile(bare.width, bare.height, bare.pixels) == file);
}

TEST(RoundTrip, CatalogueOfEveryElement) {
    int height = 0;
    const Bytes px = catalogue(height);
    ASSERT_EQ(px.size(), 750u * std::size_t(height));

    // The fixture really holds every element.
    const std::vector<Element> el = elementsOf(streamOf(recon::writeBitmapFile(750, height, px)));
    std::set<int> encoded, absolute;
    int pairs = 0;
    for (std::size_t i = 0; i < el.size(); ++i) {
        if (el[i].kind == Element::Encoded) encoded.insert(el[i].count);
        if (el[i].kind == Element::Absolute) absolute.insert(el[i].count);
        if (i > 0 && el[i].kind == Element::Encoded && el[i].count == 1 && el[i - 1].kind == Element::Encoded &&
            el[i - 1].count == 1)
            ++pairs;
    }
    EXPECT_TRUE(encoded.count(1));
    EXPECT_GT(pairs, 0);
    for (int n = 4; n <= 254; ++n) EXPECT_TRUE(encoded.count(n)) << "no encoded run of " << n;
    for (int n = 3; n <= 40; ++n) EXPECT_TRUE(absolute.count(n)) << "no absolute run of " << n;
    for (int n : {60, 100, 253, 254, 255}) EXPECT_TRUE(absolute.count(n)) << "no absolute run of " << n;
    EXPECT_FALSE(encoded.count(2) || encoded.count(3) || encoded.count(255));

    expectRoundTrip(750, height, px);
}

TEST(RoundTrip, MapLikePicturesOfBothHeights) {
    for (int height : {391, 390}) {
        SCOPED_TRACE(height);
        expectRoundTrip(750, height, mapLikePicture(750, height, std::uint32_t(height)));
    }
}

TEST(RoundTrip, SmallAndNarrowPictures) {
    const int sizes[][2] = {{1, 1}, {1, 7}, {2, 1}, {3, 3}, {5, 2}, {255, 2}, {300, 4}};
    std::uint32_t seed = 7;
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
        Bytes px(std::size_t(s[0]) * std::size_t(s[1]));
        for (auto& v : px) {
            seed = seed * 1103515245u + 12345u;
            v = std::uint8_t((seed >> 16) % 4);
        }
        expectRoundTrip(s[0], s[1], px);
    }
}

// The first row of the stream is the bottom row of the picture.
TEST(Reader, BottomRowComesFirstInTheStream) {
    const Bytes file = makeFile(3, 2, {3, 1, 0, 0, 3, 2, 0, 1});
    const recon::Image img = recon::readImage(file);
    EXPECT_EQ(img.pixels, (Bytes{2, 2, 2, 1, 1, 1}));
    EXPECT_EQ(img.at(0, 1), 1);
    EXPECT_EQ(img.at(2, 0), 2);
}

// Any palette and any 8-bit index below "colours used" are read as they are.
TEST(Reader, ReadsOtherPalettesAndIndexes) {
    Bytes stream{2, 9, 0, 3, 15, 0, 7, 0, 0, 0, 5, 200, 0, 1};  // bottom: 9 9 15 0 7; top: 200 x 5
    {
        const recon::Image img = recon::readImage(makeFile(5, 2, stream, 256));
        EXPECT_EQ(img.pixels, (Bytes{200, 200, 200, 200, 200, 9, 9, 15, 0, 7}));
        EXPECT_EQ(img.palette[200], (recon::PaletteEntry{200, 200, 200, 0}));
    }
    {
        stream[11] = 15;
        Bytes file = makeFile(5, 2, stream, 16);
        const recon::Image img = recon::readImage(wrap(file));
        EXPECT_EQ(img.pixels[0], 15);
        EXPECT_EQ(img.palette[15], (recon::PaletteEntry{15, 15, 15, 0}));
        EXPECT_EQ(img.palette[16], recon::PaletteEntry{});

        // "Colours used" 0 stands for all 256 entries.
        file = makeFile(5, 2, stream, 256);
        putLE(file, 46, 0, 4);
        EXPECT_EQ(recon::readImage(file).palette[255], (recon::PaletteEntry{255, 255, 255, 0}));
    }
}

// A gap between the palette and the pixel data is skipped by the offset.
TEST(Reader, FollowsThePixelDataOffset) {
    Bytes file = makeFile(2, 1, {2, 3, 0, 1}, 4);
    file.insert(file.begin() + 70, {0xAA, 0xBB});
    putLE(file, 2, std::uint32_t(file.size()), 4);
    putLE(file, 10, 72, 4);
    EXPECT_EQ(recon::readImage(file).pixels, (Bytes{3, 3}));
}

}  // namespace
