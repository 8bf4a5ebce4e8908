/*
 * Encodes a top-down grid of palette indices as a bitmap file with 8-bit run-length compression,
 * optionally behind a stored-image wrapper. writeBitmapFile checks its arguments and encodes the
 * rows bottom-up through encodeRow and flushPending, ending each line. It fills in the headers and
 * palette last, once the file and image sizes are known.
 */
#include "image_format.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace recon {

namespace {

// Encoded runs stop at 254 pixels, so a stretch of 600 equal pixels becomes runs of 254, 254 and
// 92.
constexpr std::size_t kMaxStretch = 254;   // longest encoded run written
// Fewer than 3 pixels cannot go in an absolute run, because a zero byte followed by 0, 1 or 2 is
// an escape: end of line, end of bitmap or delta.
constexpr std::size_t kMaxAbsolute = 255;  // most pixels in one absolute run

void putU16(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void putU32(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
    at[2] = std::uint8_t(v >> 16);
    at[3] = std::uint8_t(v >> 24);
}

// An absolute run is a zero escape byte, the count, the raw indices, and a pad byte when the count
// is odd to keep 16-bit alignment; 3 pixels take 6 bytes.
void putAbsolute(std::vector<std::uint8_t>& out, const std::uint8_t* px, std::size_t n) {
    out.push_back(0);
    out.push_back(std::uint8_t(n));
    out.insert(out.end(), px, px + n);
    if (n & 1) out.push_back(0);
}

// Pending pixels: 1 or 2 become encoded runs of 1 each; 3 to 255 become one
// absolute run. More than 255 are split into runs of 255, except that a run
// of 253 is taken instead when 255 would leave 1 or 2, so every absolute run
// holds 3..255 pixels (e.g. 256 -> 253 + 3, 257 -> 253 + 4, 600 -> 255 + 255 + 90).
void flushPending(std::vector<std::uint8_t>& out, const std::uint8_t* px, std::size_t n) {
    if (n == 0) return;
    if (n <= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(1);
            out.push_back(px[i]);
        }
        return;
    }
    while (n > kMaxAbsolute) {
        const std::size_t take = (n - kMaxAbsolute >= 3) ? kMaxAbsolute : kMaxAbsolute - 2;
        putAbsolute(out, px, take);
        px += take;
        n -= take;
    }
    putAbsolute(out, px, n);
}

// Stretches of 4 or more equal pixels become encoded runs. Shorter ones pile up as contiguous
// pending pixels, which are flushed before the next encoded run and at row end. E.g. 5 5 5 5 5 7 8
// 8 gives 5,5 then 0,3,7,8,8,0.
void encodeRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, std::size_t width) {
    std::size_t col = 0;
    std::size_t pendingStart = 0;
    std::size_t pending = 0;
    while (col < width) {
        const std::uint8_t v = row[col];
        const std::size_t limit = std::min(width - col, kMaxStretch);
        std::size_t n = 1;
        while (n < limit && row[col + n] == v) ++n;
        if (n >= 4) {
            flushPending(out, row + pendingStart, pending);
            pending = 0;
            out.push_back(std::uint8_t(n));
            out.push_back(v);
        } else {
            if (pending == 0) pendingStart = col;
            pending += n;
        }
        col += n;
    }
    flushPending(out, row + pendingStart, pending);
}

// Rejects bad input before any output is made. The pixel count is formed in size_t so the product
// of two large ints cannot overflow int.
void checkArguments(int width, int height, std::span<const std::uint8_t> pixels) {
    if (width < 1 || width > kMaxDimension)
        throw std::invalid_argument("image width " + std::to_string(width) + " out of range 1.." +
                                    std::to_string(kMaxDimension));
    if (height < 1 || height > kMaxDimension)
        throw std::invalid_argument("image height " + std::to_string(height) + " out of range 1.." +
                                    std::to_string(kMaxDimension));
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (pixels.size() != count)
        throw std::invalid_argument("got " + std::to_string(pixels.size()) + " pixels for a picture of " +
                                    std::to_string(width) + " x " + std::to_string(height));
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels[i] > White)
            throw std::invalid_argument("pixel " + std::to_string(i) + " holds palette index " +
                                        std::to_string(pixels[i]) + ", above 3");
    }
}

}  // namespace

std::vector<std::uint8_t> writeBitmapFile(int width, int height, std::span<const std::uint8_t> pixels) {
    checkArguments(width, height, pixels);
    const std::size_t w = std::size_t(width);
    const std::size_t h = std::size_t(height);

    std::vector<std::uint8_t> out;
    // The reserve is an estimate, not a bound. resize zero-fills the header and palette area,
    // which is overwritten below.
    out.reserve(kPixelDataOffset + w * h / 4 + 2 * h + 64);
    out.resize(kPixelDataOffset, 0);

    // A positive height in the header means bottom-up rows, so the span's last row is encoded
    // first.
    for (std::size_t r = 0; r < h; ++r) {
        const std::uint8_t* row = pixels.data() + (h - 1 - r) * w;  // bottom row first
        encodeRow(out, row, w);
        out.push_back(0);
        out.push_back(r + 1 < h ? 0 : 1);  // end of line, or end of bitmap behind the top row
    }

    const std::size_t imageSize = out.size() - kPixelDataOffset;
    if (out.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("picture too large for a bitmap file");

    // The pointer is taken only after the last push_back, since growth may move the buffer.
    std::uint8_t* hdr = out.data();
    hdr[0] = 'B';
    hdr[1] = 'M';
    putU32(hdr + 2, std::uint32_t(out.size()));
    putU32(hdr + 6, 0);
    putU32(hdr + 10, std::uint32_t(kPixelDataOffset));
    // Info header: 40 bytes, one plane, 8 bits per pixel, compression 1 (8-bit run-length), the
    // encoded size, and 256 colours used and important.
    putU32(hdr + 14, 40);
    putU32(hdr + 18, std::uint32_t(width));
    putU32(hdr + 22, std::uint32_t(height));
    putU16(hdr + 26, 1);
    putU16(hdr + 28, 8);
    putU32(hdr + 30, 1);
    putU32(hdr + 34, std::uint32_t(imageSize));
    putU32(hdr + 38, 0);
    putU32(hdr + 42, 0);
    putU32(hdr + 46, 256);
    putU32(hdr + 50, 256);
    const Palette& pal = reconstructionPalette();
    for (std::size_t i = 0; i < pal.size(); ++i) {
        std::uint8_t* e = hdr + 54 + 4 * i;
        e[0] = pal[i].blue;
        e[1] = pal[i].green;
        e[2] = pal[i].red;
        e[3] = pal[i].reserved;
    }
    return out;
}

// The wrapper holds two marker bytes, two zero bytes, then the bitmap file's length as a
// little-endian 32-bit value at offset 4; the file follows at kWrapperSize.
std::vector<std::uint8_t> writeStoredImage(int width, int height, std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> file = writeBitmapFile(width, height, pixels);
    std::vector<std::uint8_t> out(kWrapperSize + file.size());
    out[0] = 0x6C;
    out[1] = 0x74;
    out[2] = 0;
    out[3] = 0;
    putU32(out.data() + 4, std::uint32_t(file.size()));
    std::memcpy(out.data() + kWrapperSize, file.data(), file.size());
    return out;
}

}  // namespace recon
