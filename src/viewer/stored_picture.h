// Pictures of picture boxes made from stored reconstruction images (picture
// wrapper + RLE8 bitmap file), and the stored images built into the program.
#pragma once

#include <QPixmap>

#include <cstdint>
#include <span>
#include <string_view>

namespace viewer {

// The bytes of a stored image built into the program, read in place (the
// images are built in uncompressed). Throws std::runtime_error if there is no
// such image or it was built in compressed.
std::span<const std::uint8_t> builtInStoredImage(std::string_view name);

// Decodes a stored image through the image reader and makes it a pixmap in
// the decoded palette's colours. Throws recon::FormatError if it does not
// decode.
QPixmap pictureFromStoredImage(std::span<const std::uint8_t> storedImage);

}  // namespace viewer
