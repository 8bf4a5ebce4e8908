// Reconstruction images: 8-bit RLE8 device-independent bitmaps with a shared
// four-colour palette, optionally behind an 8-byte picture wrapper ("lt\0\0"
// tag + 32-bit file length). Plain C++, no Qt: the viewer and the map maker
// both link it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace recon {

// Largest width and height the reader accepts and the writer produces.
inline constexpr int kMaxDimension = 16384;

// Fixed sizes of the stored form.
inline constexpr std::size_t kWrapperSize = 8;         // "lt\0\0" + 32-bit file length
inline constexpr std::size_t kPixelDataOffset = 1078;  // 14 + 40 + 1024, as written

// Palette indexes used by the maps.
enum PaletteIndex : std::uint8_t { Black = 0, Olive = 1, LightGreen = 2, White = 3 };

// One palette entry as stored: blue, green, red, zero.
struct PaletteEntry {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 256>;

// The palette shared by every reconstruction image.
const Palette& reconstructionPalette();

// A decoded picture: pixels are palette indexes, top row first, width * height of them.
struct Image {
    int width = 0;
    int height = 0;
    Palette palette{};
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Thrown by the reader for any input that departs from the stored form.
// what() says what is wrong; offset() is the byte offset (from the first byte
// of the input given to the reader) at which it was found.
class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& what, std::size_t offset);
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// Reads a stored image (wrapper + bitmap file) or a bitmap file alone.
// Accepts any 8-bit RLE8 bitmap with a 40-byte information header and any
// palette; a pixel index at or past "colours used" is an error. Throws
// FormatError for anything else.
Image readImage(std::span<const std::uint8_t> bytes);

// Writes the bitmap file for `pixels` (palette indexes 0..3, top row first,
// width * height of them), byte for byte by the writing rule. Throws
// std::invalid_argument for sizes outside 1..kMaxDimension, a pixel count
// other than width * height, or an index above 3.
std::vector<std::uint8_t> writeBitmapFile(int width, int height, std::span<const std::uint8_t> pixels);

// The same with the picture wrapper in front.
std::vector<std::uint8_t> writeStoredImage(int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace recon
