/*
 * Feeds readImage a table of broken inputs, bare and wrapped, and checks that each is refused with
 * a FormatError whose text holds a given phrase and whose offset names the byte to blame. Each
 * table entry is either the valid 4 x 2 file from valid() with one field changed, or a
 * hand-written pixel stream placed by makeFile inside headers that agree with it, so each case
 * trips one check only. Two more tests confirm that the base file reads, and that every prefix of
 * a written image and every shortened stream is refused.
 */
#include "image_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fmt_test;

namespace {

// 54 bytes of headers plus 4 bytes for each of 256 palette entries; stream offsets in the table
// are S plus the position of the offending byte in the stream, e.g. S + 6 for the seventh byte.
constexpr std::size_t S = 1078;  // first stream byte of a file with 256 palette entries

// The refusal must contain message somewhere in what(), and offset must equal both
// FormatError::offset() and the number after "at byte" in that text.
struct BadInput {
    const char* name;
    Bytes bytes;
    const char* message;  // a part of what()
    std::size_t offset;
};

// A valid 4 x 2 file: bottom row 4 x 1, top row 4 x 2.
const Bytes kStream{4, 1, 0, 0, 4, 2, 0, 1};

// makeFile puts the 8 stream bytes after 1078 bytes of headers and palette, so this file is 1086
// bytes long, the figure the length messages in the table quote.
Bytes valid() { return makeFile(4, 2, kStream); }

// Returns a copy of b with value written little-endian over size bytes at at; e.g. with(file, 18,
// 0) zeroes the width field.
Bytes with(Bytes b, std::size_t at, std::uint32_t value, int size = 4) {
    putLE(b, at, value, size);
    return b;
}

// Returns a copy of b without its last n bytes; the headers still claim the old length.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(b.size() - n);
    return b;
}

// Headers made by makeFile agree with the given stream in file size and image size, so only the
// stream itself can be refused; colours also sets "colours used" and moves the stream start to 54
// + 4 * colours.
Bytes stream(std::initializer_list<std::uint8_t> s, int width = 4, int height = 2, unsigned colours = 256) {
    return makeFile(width, height, Bytes(s), colours);
}

// len is 1086. Offsets inside a wrapped file are 8 plus the bare offset, as the wrapper takes 8
// bytes: WrapperLengthBelowFile claims 1084 bytes, so the 2 left over start at byte 8 + 1084, and
// WrappedFileTruncated cuts the 1094 wrapped bytes to 1084, leaving 1076 after the wrapper.
std::vector<BadInput> badInputs() {
    const Bytes file = valid();
    const std::uint32_t len = std::uint32_t(file.size());
    Bytes notBM = file;
    notBM[0] = 'X';
    Bytes trailing = file;
    trailing.insert(trailing.end(), {0, 0});
    // EmptyStream is refused at the image size field, byte 34, since a 4 x 2 picture cannot fit in
    // 0 bytes; the two palette-index cases use 4 colours, so their stream starts at 54 + 16 and
    // the bad index is its second or fifth byte.
    return {
        // Tag and wrapper.
        {"Empty", {}, "unknown tag", 0},
        {"OneByte", {'B'}, "unknown tag", 0},
        {"OtherTag", {'P', 'K', 3, 4, 0, 0, 0, 0}, "unknown tag", 0},
        {"WrapperTagWithNonZeroBytes", {0x6C, 0x74, 0, 1, 0, 0, 0, 0}, "unknown tag", 0},
        {"WrapperCutOff", {0x6C, 0x74, 0, 0, 5, 0}, "picture wrapper cut off", 0},
        {"WrapperLengthAboveFile", with(wrap(file), 4, len + 1), "only 1086 bytes follow", 4},
        {"WrappedFileTruncated", cut(wrap(file), 10), "only 1076 bytes follow", 4},
        {"WrapperLengthBelowFile", with(wrap(file), 4, len - 2), "2 bytes after the bitmap file", 8 + len - 2},
        {"WrappedFileNotBM", wrap(notBM), "does not start with \"BM\"", 8},
        {"WrappedEmptyFile", wrap({}), "does not start with \"BM\"", 8},
        // Headers.
        {"HeadersCutOff", Bytes(file.begin(), file.begin() + 40), "bitmap headers cut off", 0},
        {"WrappedHeadersCutOff", wrap(Bytes(file.begin(), file.begin() + 40)), "bitmap headers cut off", 8},
        {"FileTruncated", cut(file, 2), "file size 1086 in the header disagrees with the 1084 bytes", 2},
        {"BytesAfterFile", trailing, "file size 1086 in the header disagrees with the 1088 bytes", 2},
        {"WrappedFileSizeDisagrees", wrap(with(file, 2, len + 4)), "file size 1090 in the header", 10},
        {"InfoHeaderSize108", with(file, 14, 108), "information header size 108", 14},
        {"ZeroWidth", with(file, 18, 0), "width 0 out of range", 18},
        {"NegativeWidth", with(file, 18, std::uint32_t(-750)), "width -750 out of range", 18},
        {"AbsurdWidth", with(file, 18, 16385), "width 16385 out of range 1..16384", 18},
        {"ZeroHeight", with(file, 22, 0), "height 0 out of range", 22},
        {"NegativeHeight", with(file, 22, std::uint32_t(-2)), "height -2 out of range", 22},
        {"AbsurdHeight", with(file, 22, 0x7FFFFFFF), "height 2147483647 out of range", 22},
        {"TwoPlanes", with(file, 26, 2, 2), "2 planes not supported", 26},
        {"FourBitsPerPixel", with(file, 28, 4, 2), "4 bits per pixel not supported", 28},
        {"TwentyFourBitsPerPixel", with(file, 28, 24, 2), "24 bits per pixel not supported", 28},
        {"Uncompressed", with(file, 30, 0), "compression 0 not supported", 30},
        {"RLE4", with(file, 30, 2), "compression 2 not supported", 30},
        {"ColoursUsed257", with(file, 46, 257), "colours used 257 above 256", 46},
        {"DataOffsetInsidePalette", with(file, 10, 1000), "pixel data offset 1000 outside 1078..1086", 10},
        {"DataOffsetPastFile", with(file, 10, len + 1), "pixel data offset 1087 outside", 10},
        {"ImageSizeTooLarge", with(file, 34, 10), "image size 10 disagrees with the 8 bytes", 34},
        {"ImageSizeZero", with(file, 34, 0), "image size 0 disagrees", 34},
        {"SizeTooLargeForStream", with(with(file, 18, 16384), 22, 16384),
         "picture of 16384 x 16384 cannot fit in an image size of 8 bytes", 34},
        // Pixel stream.
        {"NoEndOfBitmap", stream({4, 1, 0, 0, 4, 2}), "pixel stream ends without an end of bitmap", S + 6},
        {"EmptyStream", stream({}), "cannot fit in an image size of 0 bytes", 34},
        {"StreamEndsInsideElement", stream({4, 1, 0, 0, 4, 2, 0}), "ends without an end of bitmap", S + 6},
        {"DeltaEscape", stream({4, 1, 0, 2, 0, 1, 0, 0, 4, 2, 0, 1}), "delta escape not supported", S + 2},
        {"EncodedRunPastRow", stream({5, 1, 0, 0, 4, 2, 0, 1}), "encoded run of 5 passes the end of its row", S},
        {"EncodedRunPastRowMidway", stream({2, 1, 3, 1, 0, 0, 4, 2, 0, 1}), "row 0 from the bottom, column 2", S + 2},
        {"AbsoluteRunPastRow", stream({2, 1, 0, 3, 1, 1, 1, 0, 0, 0, 4, 2, 0, 1}),
         "absolute run of 3 passes the end of its row", S + 2},
        {"AbsoluteRunCutOff", stream({4, 1, 0, 0, 0, 4, 1, 2}), "absolute run of 4 cut off", S + 4},
        {"AbsoluteRunWithoutPad", stream({4, 1, 0, 0, 0, 3, 1, 2, 3}), "absolute run of 3 cut off", S + 4},
        {"RowShorterThanWidth", stream({3, 1, 0, 0, 4, 2, 0, 1}), "end of line after 3 of 4 pixels in row 0", S + 2},
        {"EmptyRow", stream({4, 1, 0, 0, 0, 0, 4, 2, 0, 1}), "end of line after 0 of 4 pixels in row 1", S + 4},
        {"MoreRowsThanHeight", stream({4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1}),
         "end of line after the top row: more rows than the height 2", S + 6},
        {"EndOfBitmapMissingRows", stream({4, 1, 0, 1}), "end of bitmap before the picture is complete", S + 2},
        {"EndOfBitmapInShortTopRow", stream({4, 1, 0, 0, 2, 2, 0, 1}), "row 1 from the bottom, column 2", S + 6},
        {"DataAfterEndOfBitmap", stream({4, 1, 0, 0, 4, 2, 0, 1, 0, 0}), "2 bytes after the end of bitmap", S + 8},
        {"EncodedIndexPastColoursUsed", stream({4, 4, 0, 0, 4, 2, 0, 1}, 4, 2, 4), "palette index 4 past the 4 colours used",
         54 + 16 + 1},
        {"AbsoluteIndexPastColoursUsed", stream({0, 4, 0, 1, 9, 3, 0, 0, 4, 2, 0, 1}, 4, 2, 4),
         "palette index 9 past the 4 colours used", 54 + 16 + 4},
        {"StreamErrorInsideWrapper", wrap(stream({4, 1, 0, 2, 0, 1, 0, 0, 4, 2, 0, 1})), "delta escape", 8 + S + 2},
    };
}

// Lets gtest print a failing parameter by its name rather than as a dump of its bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class Malformed : public ::testing::TestWithParam<BadInput> {};

// A read that succeeds counts as a failure; a FormatError must report the offending byte both
// through offset() and as "at byte N" in its text.
TEST_P(Malformed, IsRefusedWithMessageAndOffset) {
    const BadInput& c = GetParam();
    try {
        const recon::Image img = recon::readImage(c.bytes);
        ADD_FAILURE() << "read as " << img.width << " x " << img.height;
    } catch (const recon::FormatError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.message), std::string::npos) << "message: " << what;
        EXPECT_EQ(e.offset(), c.offset) << "message: " << what;
        EXPECT_NE(what.find("at byte " + std::to_string(c.offset)), std::string::npos) << "message: " << what;
    }
}

// Test names come from the name field, so each must be unique and made only of letters and digits,
// as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, Malformed, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the table: if this untouched file were refused, every case above would pass for the wrong
// reason. The stream stores the bottom row first, so the top row of index 2 leads the pixels.
TEST(Malformed, BaseFileOfTheTableIsValid) {
    const recon::Image img = recon::readImage(valid());
    EXPECT_EQ(img.pixels, (Bytes{2, 2, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(recon::readImage(wrap(valid())).pixels, img.pixels);
}

// Every proper prefix of a valid stored image is refused, and so is every
// shortened stream even when the headers are made to agree with it.
TEST(Malformed, EveryTruncationIsRefused) {
    // A 9 x 3 picture whose rows differ in kind (a run with other indexes after it, a full row of
    // one index, an alternating row), so the written stream holds several kinds of element.
    const Bytes px{0, 0, 0, 0, 0, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2};
    const Bytes stored = recon::writeStoredImage(9, 3, px);
    // n runs from 0 to size - 1, so the empty input and cuts inside the wrapper, the headers, the
    // palette and the stream are all tried.
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const Bytes prefix(stored.begin(), stored.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(recon::readImage(prefix), recon::FormatError) << "prefix of " << n << " bytes";
    }
    // Skipping the 8-byte wrapper gives the bare file, and streamOf its pixel stream; rebuilding
    // it with makeFile must still decode to px before the shortened streams mean anything.
    const Bytes full = streamOf(Bytes(stored.begin() + 8, stored.end()));
    ASSERT_EQ(recon::readImage(makeFile(9, 3, full)).pixels, px);
    for (std::size_t n = 0; n < full.size(); ++n) {
        // makeFile rewrites file size and image size for each shortened stream, so no header
        // disagreement gives the refusal away; the early end of the stream itself must be found,
        // bare and wrapped.
        const Bytes file = makeFile(9, 3, Bytes(full.begin(), full.begin() + std::ptrdiff_t(n)));
        EXPECT_THROW(recon::readImage(file), recon::FormatError) << "stream of " << n << " bytes";
        EXPECT_THROW(recon::readImage(wrap(file)), recon::FormatError) << "wrapped stream of " << n << " bytes";
    }
}

}  // namespace
