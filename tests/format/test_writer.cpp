/*
 * Pins down the writer's RLE8 output byte for byte. A table of small pictures gives the exact
 * pixel stream expected, covering how long runs are split at 254, how short leftovers become
 * singles or absolute runs, and how more than 255 pending pixels are cut into several absolute
 * runs. Further tests check each header field, the palette and the 8-byte wrapper of an all-white
 * 750 x 391 picture, the order of rows and escapes for an odd and an even height, and that both
 * writers refuse bad sizes, pixel counts and indexes with std::invalid_argument.
 */
#include "image_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace fmt_test;

namespace {

// One picture row (or a few rows) and the exact stream the writer must give.
struct StreamCase {
    const char* name;
    int width;
    int height;
    Bytes pixels;  // top row first
    Bytes stream;  // the whole pixel stream
};

// Builds a row from (count, index) pairs, e.g. row({{255, 3}, {1, 0}}) is 255 threes followed by
// one zero.
Bytes row(std::initializer_list<std::pair<std::size_t, std::uint8_t>> runs) {
    Bytes b;
    for (auto [n, v] : runs) add(b, n, v);
    return b;
}

// Gives 0, 1, 0, 1, ...: no two neighbours are equal, so the writer finds no run and all n pixels
// stay pending.
Bytes alternating(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(i & 1);
    return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

// An absolute run holding `px`, with its pad byte when odd.
Bytes absolute(const Bytes& px) {
    // Escape 0 then the count in a single byte, so px may hold at most 255 pixels; an odd count
    // gets a zero pad byte, e.g. three pixels a, b, c become 0, 3, a, b, c, 0.
    Bytes b{0, std::uint8_t(px.size())};
    b.insert(b.end(), px.begin(), px.end());
    if (px.size() & 1) b.push_back(0);
    return b;
}

// Absolute runs holding `px` cut into pieces of the given sizes, in order.
Bytes absoluteRuns(const Bytes& px, std::initializer_list<std::size_t> sizes) {
    Bytes b;
    std::size_t at = 0;
    for (std::size_t n : sizes) {
        // The pieces must add up to px exactly, or the fixture throws logic_error while the table
        // is being built.
        if (at + n > px.size()) throw std::logic_error("bad fixture: pieces longer than the pixels");
        b = concat({b, absolute(Bytes(px.begin() + std::ptrdiff_t(at), px.begin() + std::ptrdiff_t(at + n)))});
        at += n;
    }
    if (at != px.size()) throw std::logic_error("bad fixture: pieces shorter than the pixels");
    return b;
}

std::vector<StreamCase> streamCases() {
    // A 750-pixel white row is written as runs of 254, 254 and 242, as an encoded run here holds
    // at most 254 pixels.
    const Bytes full3 = row({{750, 3}});
    const Bytes fullRun = {0xFE, 3, 0xFE, 3, 0xF2, 3};
    // Lengths around 255 and 510, where one absolute run is full and the way pending pixels are
    // cut changes.
    const Bytes alt254 = alternating(254);
    const Bytes alt255 = alternating(255);
    const Bytes alt256 = alternating(256);
    const Bytes alt257 = alternating(257);
    const Bytes alt258 = alternating(258);
    const Bytes alt510 = alternating(510);
    const Bytes alt511 = alternating(511);
    const Bytes alt600 = alternating(600);
    // After runs of 254, a rest of 4 or more is its own encoded run, 3 an absolute run, 2 two
    // singles and 1 a single, e.g. 257 twos give FE 02 then 00 03 02 02 02 00; a rest of 1 or 2
    // with pending pixels after it heads their absolute run instead. Among pending pixels, 2 equal
    // ones are singles, 3 stay in an absolute run and 4 become an encoded run, and pixels still
    // pending at a row's end are written before its escape.
    return {
        {"FullRowOfWhiteAsTopRow", 750, 1, full3, concat({fullRun, {0, 1}})},
        {"FullRowsEndOfLineThenEndOfBitmap", 750, 2, concat({full3, full3}), concat({fullRun, {0, 0}, fullRun, {0, 1}})},
        {"RunOf254RestOf4IsItsOwnRun", 258, 1, row({{258, 2}}), {0xFE, 2, 4, 2, 0, 1}},
        {"RunOf254RestOf3BecomesAbsolute", 257, 1, row({{257, 2}}), {0xFE, 2, 0, 3, 2, 2, 2, 0, 0, 1}},
        {"RunOf254RestOf2BecomesTwoSingles", 256, 1, row({{256, 2}}), {0xFE, 2, 1, 2, 1, 2, 0, 1}},
        {"RunOf254RestOf1BecomesSingle", 255, 1, row({{255, 2}}), {0xFE, 2, 1, 2, 0, 1}},
        {"RestOf1JoinsPendingPixels", 268, 1, row({{255, 3}, {1, 0}, {1, 1}, {11, 2}}),
         {0xFE, 3, 0, 3, 3, 0, 1, 0, 11, 2, 0, 1}},
        {"RestOf2JoinsPendingPixels", 270, 1, row({{256, 3}, {2, 0}, {12, 1}}),
         {0xFE, 3, 0, 4, 3, 3, 0, 0, 12, 1, 0, 1}},
        {"TwoEqualPendingAreTwoSingles", 12, 1, row({{5, 1}, {2, 0}, {5, 1}}), {5, 1, 1, 0, 1, 0, 5, 1, 0, 1}},
        {"ThreeEqualPendingAreAbsoluteWithPad", 13, 1, row({{5, 1}, {3, 0}, {5, 1}}),
         {5, 1, 0, 3, 0, 0, 0, 0, 5, 1, 0, 1}},
        {"FourEqualBetweenOthersAreEncoded", 8, 1, Bytes{0, 2, 1, 1, 1, 1, 2, 0},
         {1, 0, 1, 2, 4, 1, 1, 2, 1, 0, 0, 1}},
        {"SingleBeforeLongRun", 6, 1, Bytes{2, 1, 1, 1, 1, 1}, {1, 2, 5, 1, 0, 1}},
        {"EvenAbsoluteRunHasNoPad", 8, 1, Bytes{0, 1, 2, 3, 0, 1, 1, 1}, {0, 8, 0, 1, 2, 3, 0, 1, 1, 1, 0, 1}},
        {"AbsoluteRunMayHoldThreeEqual", 5, 1, Bytes{0, 1, 1, 1, 2}, {0, 5, 0, 1, 1, 1, 2, 0, 0, 1}},
        {"RowEndingIn511White", 750, 1, row({{239, 1}, {511, 3}}),
         {0xEF, 1, 0xFE, 3, 0xFE, 3, 0, 3, 3, 3, 3, 0, 0, 1}},
        {"PendingAtEndOfRowBeforeEndOfLine", 6, 2, Bytes{0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 1},
         // bottom row first: 5 x 3 then a single 1; top row: 4 x 0 then 1, 2
         {5, 3, 1, 1, 0, 0, 4, 0, 1, 1, 1, 2, 0, 1}},
        {"OnePixel", 1, 1, Bytes{2}, {1, 2, 0, 1}},
        // Up to 255 pending pixels are one absolute run; more are cut into
        // runs of 255, or 253 where 255 would leave fewer than 3.
        {"PendingOf254IsOneRunWithoutPad", 254, 1, alt254, concat({{0, 0xFE}, alt254, {0, 1}})},
        {"PendingOf255IsOneRunWithPad", 255, 1, alt255, concat({{0, 0xFF}, alt255, {0}, {0, 1}})},
        {"PendingOf255BetweenRuns", 265, 1, concat({row({{5, 3}}), alt255, row({{5, 3}})}),
         concat({{5, 3, 0, 0xFF}, alt255, {0}, {5, 3, 0, 1}})},
        {"PendingOf256Splits253And3", 256, 1, alt256, concat({absoluteRuns(alt256, {253, 3}), {0, 1}})},
        {"PendingOf257Splits253And4", 257, 1, alt257, concat({absoluteRuns(alt257, {253, 4}), {0, 1}})},
        {"PendingOf258Splits255And3", 258, 1, alt258, concat({absoluteRuns(alt258, {255, 3}), {0, 1}})},
        {"PendingOf510Splits255And255", 510, 1, alt510, concat({absoluteRuns(alt510, {255, 255}), {0, 1}})},
        {"PendingOf511Splits255And253And3", 511, 1, alt511,
         concat({absoluteRuns(alt511, {255, 253, 3}), {0, 1}})},
        {"PendingOf600Splits255And255And90", 600, 1, alt600,
         concat({absoluteRuns(alt600, {255, 255, 90}), {0, 1}})},
    };
}

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class WriterStream : public ::testing::TestWithParam<StreamCase> {};

// Comparing hex strings makes a mismatch readable as byte lists in the failure output; the size
// check first catches a fixture whose pixels do not fill width x height.
TEST_P(WriterStream, WritesExactBytes) {
    const StreamCase& c = GetParam();
    ASSERT_EQ(c.pixels.size(), std::size_t(c.width) * std::size_t(c.height)) << "bad fixture";
    const Bytes file = recon::writeBitmapFile(c.width, c.height, c.pixels);
    EXPECT_EQ(hex(streamOf(file)), hex(c.stream));
}

// Test names come from the name field, so each must be unique and use only letters and digits, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, WriterStream, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An all-white picture has a known stream length, so the size fields can be checked exactly: 391
// rows of 8 bytes make 3128, and the file is 1078 + 3128 = 4206 bytes.
TEST(Writer, HeaderPaletteAndWrapperBytes) {
    const Bytes px(750 * 391, 3);
    const Bytes file = recon::writeBitmapFile(750, 391, px);
    const std::size_t imageSize = 391 * 8;  // per row: FE 03 FE 03 F2 03 and an escape
    ASSERT_EQ(file.size(), 1078 + imageSize);
    struct Field {
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    // 0x4D42 is "BM" read little-endian and compression 1 is RLE8 in the bitmap format; the zeros
    // at 6, 38 and 42 are the reserved word and the two resolutions, and "colours used" and
    // "colours important" are both 256.
    const Field fields[] = {{0, 2, 0x4D42},       {2, 4, std::uint32_t(file.size())},
                            {6, 4, 0},            {10, 4, 1078},
                            {14, 4, 40},          {18, 4, 750},
                            {22, 4, 391},         {26, 2, 1},
                            {28, 2, 8},           {30, 4, 1},
                            {34, 4, std::uint32_t(imageSize)}, {38, 4, 0},
                            {42, 4, 0},           {46, 4, 256},
                            {50, 4, 256}};
    for (const Field& f : fields) EXPECT_EQ(getLE(file, f.at, f.size), f.value) << "field at offset " << f.at;

    // Entries are stored as blue, green, red and a zero byte; only the first four are set and the
    // other 252 stay zero.
    const Bytes palette(file.begin() + 54, file.begin() + 1078);
    Bytes expected(1024, 0);
    const std::uint8_t first[16] = {0, 0, 0, 0, 80, 199, 199, 0, 195, 255, 199, 0, 255, 255, 255, 0};
    std::copy(std::begin(first), std::end(first), expected.begin());
    EXPECT_EQ(palette, expected);

    // The wrapper is two tag bytes, two zero bytes and the bare file's length over four
    // little-endian bytes; 4206 fits in the low two, so the last two are zero, and the bare file
    // follows unchanged.
    const Bytes stored = recon::writeStoredImage(750, 391, px);
    ASSERT_EQ(stored.size(), file.size() + 8);
    EXPECT_EQ(hex(Bytes(stored.begin(), stored.begin() + 8)),
              hex(Bytes{0x6C, 0x74, 0, 0, std::uint8_t(file.size()), std::uint8_t(file.size() >> 8), 0, 0}));
    EXPECT_TRUE(std::equal(file.begin(), file.end(), stored.begin() + 8));
}

// The four named indexes hold the colours the header test finds in the file bytes; every entry
// from index 4 to the end must equal a default PaletteEntry.
TEST(Writer, ReconstructionPaletteEntries) {
    const recon::Palette& p = recon::reconstructionPalette();
    EXPECT_EQ(p[recon::Black], (recon::PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(p[recon::Olive], (recon::PaletteEntry{80, 199, 199, 0}));
    EXPECT_EQ(p[recon::LightGreen], (recon::PaletteEntry{195, 255, 199, 0}));
    EXPECT_EQ(p[recon::White], (recon::PaletteEntry{255, 255, 255, 0}));
    for (std::size_t i = 4; i < p.size(); ++i) EXPECT_EQ(p[i], recon::PaletteEntry{}) << "entry " << i;
}

// Rows go bottom-up, each row but the top ends in an end of line, the top row
// in the end of bitmap directly behind its last run.
TEST(Writer, RowOrderAndEscapesPerHeight) {
    // 391 and 390 give an odd and an even number of rows, and both must give the same structure.
    for (int height : {391, 390}) {
        SCOPED_TRACE(height);
        Bytes px(750 * std::size_t(height), 3);
        // Row y holds a run of (y % 200 + 4) black pixels at its left: each
        // row is recognisable in the stream.
        for (int y = 0; y < height; ++y) std::fill_n(px.begin() + std::ptrdiff_t(y) * 750, y % 200 + 4, 0);
        // Runs of 4 to 203 black pixels fit in one encoded run, so the first element of each
        // stream row tells which picture row it is.
        const std::vector<Element> el = elementsOf(streamOf(recon::writeBitmapFile(750, height, px)));
        // height - 1 end of line escapes, since the top row, last in the stream, ends in the end
        // of bitmap instead.
        const auto eol = std::count_if(el.begin(), el.end(), [](const Element& e) { return e.kind == Element::EndOfLine; });
        EXPECT_EQ(eol, height - 1);
        ASSERT_FALSE(el.empty());
        EXPECT_EQ(el.back().kind, Element::EndOfBitmap);
        ASSERT_GE(el.size(), 2u);
        EXPECT_EQ(el[el.size() - 2].kind, Element::Encoded) << "no end of line before the end of bitmap";

        // Walk the rows of the stream: the k-th row of the stream is picture row height-1-k.
        int streamRow = 0;
        // Set when the next element opens a stream row: at the start, and again after each end of
        // line.
        bool rowStart = true;
        for (const Element& e : el) {
            if (rowStart) {
                ASSERT_EQ(e.kind, Element::Encoded);
                // E.g. with height 391, stream row 0 is picture row 390, whose run is 390 % 200 +
                // 4 = 194 pixels.
                EXPECT_EQ(e.count, (height - 1 - streamRow) % 200 + 4) << "stream row " << streamRow;
                EXPECT_EQ(e.indexes[0], 0);
                rowStart = false;
            }
            if (e.kind == Element::EndOfLine) {
                ++streamRow;
                rowStart = true;
            }
        }
        // Walking the stream must have passed as many row ends as the count above, so no row was
        // skipped.
        EXPECT_EQ(streamRow, height - 1);
    }
}

// Both writers must refuse widths or heights outside 1..kMaxDimension, pixel counts other than
// width x height, and indexes above 3, e.g. 4 or 255, although those are valid byte values.
TEST(Writer, RejectsBadArguments) {
    const Bytes four(4, 0);
    struct Bad {
        const char* what;
        int width, height;
        Bytes pixels;
    };
    // In the negative case -2 x -2 = 4 matches the 4 pixels given, so only the sign can cause the
    // refusal; the width-above-cap case also supplies exactly width x height pixels.
    const Bad cases[] = {
        {"zero width", 0, 4, {}},
        {"negative width", -2, -2, four},
        {"zero height", 4, 0, {}},
        {"width above the cap", recon::kMaxDimension + 1, 1, Bytes(std::size_t(recon::kMaxDimension) + 1, 0)},
        {"too few pixels", 2, 2, Bytes(3, 0)},
        {"too many pixels", 2, 2, Bytes(5, 0)},
        {"index 4", 2, 2, Bytes{0, 1, 4, 3}},
        {"index 255", 2, 2, Bytes{255, 1, 2, 3}},
    };
    for (const Bad& c : cases) {
        EXPECT_THROW(recon::writeBitmapFile(c.width, c.height, c.pixels), std::invalid_argument) << c.what;
        EXPECT_THROW(recon::writeStoredImage(c.width, c.height, c.pixels), std::invalid_argument) << c.what;
    }
}

}  // namespace
