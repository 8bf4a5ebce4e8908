/*
 * readImage turns a stored image or a bare bitmap file into an Image: it checks the wrapper, then
 * each header field against the file length, copies the used palette entries, sizes the pixel
 * buffer and passes the RLE8 stream to decodeStream. The decoder reads the stream two bytes at a
 * time, fills rows from the bottom of the buffer upward, and rejects a run that passes its row, an
 * index at or past the colours used, and any end other than end of bitmap right after the last
 * pixel. Every fault throws FormatError with an offset counted from the first input byte; the
 * message builders sit outside the loop.
 */
#include "image_format.h"

#include <cstring>
#include <string>

namespace recon {

namespace {

using std::to_string;

// Little-endian reads with no bounds check; callers read only offsets that the length checks have
// already covered. Example: bytes 0x36, 0x04 give 0x0436, which is 1078.
std::uint32_t u16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The signed view makes a stored negative height (rows top-down) come out negative, so it fails
// the range check rather than turning into a huge size.
std::int32_t s32(const std::uint8_t* p) { return std::int32_t(u32(p)); }

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

[[noreturn]] void fail(const std::string& what, std::size_t offset) { throw FormatError(what, offset); }

// An encoded run of up to 64 pixels, with at least 64 pixels left in its
// row, is written as 64 bytes: the bytes past the run are written again by
// the runs that follow, since a row that is not filled to its end is an
// error. Most runs are that short, and one fixed store costs less than a
// memset of a varying length (about 3 ms over the 35 maps). Any other run is
// a memset of exactly its pixels.
constexpr std::size_t kFillBlock = 64;

// room >= 64 keeps the whole 64-byte store inside the current row. Example: count 5 with room 100
// stores 64 bytes, and the 59 past the run lie inside the row.
inline void fillRun(std::uint8_t* d, std::uint8_t v, std::size_t count, std::size_t room) {
    if (count <= kFillBlock && room >= kFillBlock) {
        std::uint8_t block[kFillBlock];
        std::memset(block, v, kFillBlock);
        std::memcpy(d, block, kFillBlock);
    } else {
        std::memset(d, v, count);
    }
}

// Error paths of the decoder, kept out of line so the loop keeps its state
// in registers.
struct Where {
    // row counts from the bottom and x is the column where the failing code starts; width and
    // height only feed the message.
    std::size_t row, x, width, height;
    std::string text() const {
        return "row " + to_string(row) + " from the bottom, column " + to_string(x) + ", width " + to_string(width);
    }
};

[[noreturn]] [[gnu::noinline]] [[gnu::cold]] void runPastRow(const char* kind, std::size_t n, Where w,
                                                              std::size_t offset) {
    fail(std::string(kind) + " run of " + to_string(n) + " passes the end of its row (" + w.text() + ")", offset);
}

[[noreturn]] [[gnu::noinline]] [[gnu::cold]] void badEscape(std::uint8_t second, const std::uint8_t* s,
                                                             const std::uint8_t* streamEnd, Where w,
                                                             std::size_t offset) {
    // Only codes the loop has already rejected reach here, so each case just picks the message: 0
    // is a misplaced end of line, 1 an early or trailing end of bitmap, 2 a delta, 3 and above an
    // absolute run that the stream cuts short.
    switch (second) {
    case 0:
        if (w.x != w.width)
            fail("end of line after " + to_string(w.x) + " of " + to_string(w.width) + " pixels in row " +
                     to_string(w.row) + " from the bottom",
                 offset);
        fail("end of line after the top row: more rows than the height " + to_string(w.height), offset);
    case 1:
        if (w.row + 1 != w.height || w.x != w.width)
            fail("end of bitmap before the picture is complete (" + w.text() + ", " + to_string(w.height) + " rows)",
                 offset);
        // This point means the picture is complete, so the loop's rejection came from more than
        // two bytes being left; the count excludes the two escape bytes.
        fail(to_string(streamEnd - (s + 2)) + " bytes after the end of bitmap in the pixel stream", offset + 2);
    case 2:
        fail("delta escape not supported", offset);
    default:
        fail("absolute run of " + to_string(second) + " cut off by the end of the pixel stream", offset);
    }
}

[[noreturn]] [[gnu::noinline]] [[gnu::cold]] void badIndex(std::uint8_t index, unsigned colours, std::size_t offset) {
    fail("palette index " + to_string(index) + " past the " + to_string(colours) + " colours used", offset);
}

// Decodes the RLE8 stream [begin, end) of `all` into img.pixels (top row
// first). Offsets in messages count from all[0]. Each run is checked against
// its row and the stream before it is written.
template <bool CheckIndexes>
void decodeStream(const std::uint8_t* all, std::size_t begin, std::size_t end, unsigned colours, Image& img) {
    // readImage has checked width and height are at least 1, so (h - 1) * w cannot wrap. The
    // pixels are stored top row first while the stream begins with the bottom row, so line starts
    // at the last row in memory: for w 4, h 3 it starts at pixel 8.
    const std::size_t w = std::size_t(img.width);
    const std::size_t h = std::size_t(img.height);
    const std::uint8_t* const streamEnd = all + end;
    const std::uint8_t* s = all + begin;
    std::size_t row = 0;  // counted from the bottom
    std::size_t x = 0;
    std::uint8_t* line = img.pixels.data() + (h - 1) * w;

    for (;;) {
        // Every code takes at least two bytes; fewer left means the stream ended without an end of
        // bitmap.
        if (streamEnd - s < 2)
            fail("pixel stream ends without an end of bitmap", std::size_t(s - all));
        const std::size_t count = s[0];
        const std::uint8_t second = s[1];
        // x never passes w, so room cannot wrap; it is the number of pixels still missing from the
        // row.
        const std::size_t room = w - x;
        if (count != 0) {
            if (count > room) runPastRow("encoded", count, {row, x, w, h}, std::size_t(s - all));
            // decodeStream<false> is used only with 256 colours, where every byte is a valid
            // index, so this check is compiled out there.
            if constexpr (CheckIndexes)
                if (second >= colours) badIndex(second, colours, std::size_t(s + 1 - all));
            fillRun(line + x, second, count, room);
            x += count;
            s += 2;
        } else if (second >= 3) {
            const std::size_t n = second;
            // Absolute runs are padded to an even length: n 5 takes 2 + 5 + 1 = 8 bytes, n 4 takes
            // 6.
            const std::size_t span = 2 + n + (n & 1);
            const std::size_t left = std::size_t(streamEnd - s);
            // The stream length is checked before the row so that a cut-off run is reported as
            // such; only then is memcpy allowed to read n bytes from s + 2.
            if (left < span) badEscape(second, s, streamEnd, {row, x, w, h}, std::size_t(s - all));
            if (n > room) runPastRow("absolute", n, {row, x, w, h}, std::size_t(s - all));
            if constexpr (CheckIndexes)
                for (std::size_t i = 0; i < n; ++i)
                    if (s[2 + i] >= colours) badIndex(s[2 + i], colours, std::size_t(s + 2 + i - all));
            std::memcpy(line + x, s + 2, n);
            x += n;
            s += span;
        } else if (second == 0) {
            // An end of line is accepted only after a full row and not on the top row (row + 1 ==
            // h); line then moves one row up in the picture, one row back in memory.
            if (x != w || row + 1 == h) badEscape(second, s, streamEnd, {row, x, w, h}, std::size_t(s - all));
            ++row;
            x = 0;
            line -= w;
            s += 2;
        } else {
            // Here second is 1 or 2; only an end of bitmap on the top row, after its last pixel,
            // with exactly these two bytes left returns, so every pixel has been written. A delta
            // always fails.
            if (second != 1 || row + 1 != h || x != w || streamEnd - s != 2)
                badEscape(second, s, streamEnd, {row, x, w, h}, std::size_t(s - all));
            return;
        }
    }
}

}  // namespace

Image readImage(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* all = bytes.data();
    const std::size_t total = bytes.size();

    // Wrapper or bare file.
    std::size_t base = 0;
    std::size_t fileLength = total;
    // A bare file starts with "BM"; the whole input is then the file.
    if (total >= 2 && all[0] == 'B' && all[1] == 'M') {
        base = 0;
    } else if (total >= 4 && all[0] == 0x6C && all[1] == 0x74 && all[2] == 0 && all[3] == 0) {
        if (total < kWrapperSize) fail("picture wrapper cut off: " + to_string(total) + " of 8 bytes", 0);
        const std::size_t declared = u32(all + 4);
        const std::size_t follow = total - kWrapperSize;
        if (declared > follow)
            fail("file length " + to_string(declared) + " in the picture wrapper, but only " + to_string(follow) +
                     " bytes follow",
                 4);
        if (declared < follow)
            fail(to_string(follow - declared) + " bytes after the bitmap file of length " + to_string(declared) +
                     " given by the picture wrapper",
                 kWrapperSize + declared);
        base = kWrapperSize;
        fileLength = declared;
        if (fileLength < 2 || all[base] != 'B' || all[base + 1] != 'M')
            fail("bitmap file does not start with \"BM\"", base);
    } else {
        fail("unknown tag: expected a picture wrapper (\"lt\\0\\0\") or a bitmap file (\"BM\")", 0);
    }

    const std::uint8_t* f = all + base;
    // The 54 header bytes must all be present before any field below is read; the last field read,
    // colours used at 46, ends at byte 50.
    if (fileLength < kHeadersSize)
        fail("bitmap headers cut off: " + to_string(fileLength) + " of " + to_string(kHeadersSize) + " bytes", base);

    // Field offsets follow the bitmap file layout: file size 2, data offset 10, information size
    // 14, width 18, height 22, planes 26, bits 28, compression 30, image size 34, colours used 46.
    const std::size_t fileSize = u32(f + 2);
    if (fileSize != fileLength)
        fail("file size " + to_string(fileSize) + " in the header disagrees with the " + to_string(fileLength) +
                 " bytes of the file",
             base + 2);
    const std::size_t infoSize = u32(f + 14);
    if (infoSize != kInfoHeaderSize)
        fail("information header size " + to_string(infoSize) + " not supported (expected 40)", base + 14);
    const std::int32_t width = s32(f + 18);
    if (width < 1 || width > kMaxDimension)
        fail("width " + to_string(width) + " out of range 1.." + to_string(kMaxDimension), base + 18);
    const std::int32_t height = s32(f + 22);
    if (height < 1 || height > kMaxDimension)
        fail("height " + to_string(height) + " out of range 1.." + to_string(kMaxDimension) +
                 " (rows must be stored bottom-up)",
             base + 22);
    const unsigned planes = u16(f + 26);
    if (planes != 1) fail(to_string(planes) + " planes not supported (expected 1)", base + 26);
    const unsigned bpp = u16(f + 28);
    if (bpp != 8) fail(to_string(bpp) + " bits per pixel not supported (expected 8)", base + 28);
    const std::uint32_t compression = u32(f + 30);
    if (compression != 1) fail("compression " + to_string(compression) + " not supported (expected 1, RLE8)", base + 30);
    const std::uint32_t coloursField = u32(f + 46);
    if (coloursField > 256) fail("colours used " + to_string(coloursField) + " above 256", base + 46);
    // Zero colours used means a full palette of 256. Example: a field of 4 gives a 16-byte
    // palette, so the pixel data may start no earlier than 54 + 16 = 70.
    const unsigned colours = coloursField == 0 ? 256u : unsigned(coloursField);

    const std::size_t paletteEnd = kHeadersSize + 4 * std::size_t(colours);
    const std::size_t dataOffset = u32(f + 10);
    // The lower bound keeps the palette copy inside the file; the upper bound keeps the stream
    // start inside it.
    if (dataOffset < paletteEnd || dataOffset > fileLength)
        fail("pixel data offset " + to_string(dataOffset) + " outside " + to_string(paletteEnd) + ".." +
                 to_string(fileLength) + " (palette of " + to_string(colours) + " entries, file of " +
                 to_string(fileLength) + " bytes)",
             base + 10);
    const std::size_t imageSize = u32(f + 34);
    if (imageSize != fileLength - dataOffset)
        fail("image size " + to_string(imageSize) + " disagrees with the " + to_string(fileLength - dataOffset) +
                 " bytes from the pixel data to the end of the file",
             base + 34);
    // Each two bytes of stream give at most 255 pixels: refuse before allocating
    // a picture that the stream cannot possibly fill.
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);
    // Example: an image size of 1000 allows at most 500 * 255 = 127500 pixels, so a 400 x 400
    // picture (160000) is refused before any allocation.
    if (pixelCount > imageSize / 2 * 255)
        fail("picture of " + to_string(width) + " x " + to_string(height) + " cannot fit in an image size of " +
                 to_string(imageSize) + " bytes",
             base + 34);

    Image img;
    img.width = width;
    img.height = height;
    // Only the used entries are copied; the rest keep the zero value of Image's palette.
    for (unsigned i = 0; i < colours; ++i) {
        const std::uint8_t* e = f + kHeadersSize + 4 * i;
        img.palette[i] = {e[0], e[1], e[2], e[3]};
    }
    // resize zero-fills, but the decoder accepts a stream only when every row is filled to its
    // width, so every pixel is overwritten.
    img.pixels.resize(pixelCount);
    // With 256 colours no byte can be out of range, so the instantiation without index checks is
    // chosen.
    if (colours < 256)
        decodeStream<true>(all, base + dataOffset, base + fileLength, colours, img);
    else
        decodeStream<false>(all, base + dataOffset, base + fileLength, colours, img);
    return img;
}

}  // namespace recon
