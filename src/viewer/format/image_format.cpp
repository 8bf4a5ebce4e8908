/*
 * Holds the palette shared by the maps, built once on first use, and the FormatError constructor,
 * which adds the byte offset to the message.
 */
#include "image_format.h"

namespace recon {

namespace {

Palette makeReconstructionPalette() {
    // Value-initialisation leaves entries 4 to 255 at zero.
    Palette p{};
    p[Black] = {0, 0, 0, 0};
    p[Olive] = {80, 199, 199, 0};
    p[LightGreen] = {195, 255, 199, 0};
    p[White] = {255, 255, 255, 0};
    return p;
}

}  // namespace

const Palette& reconstructionPalette() {
    static const Palette palette = makeReconstructionPalette();
    return palette;
}

FormatError::FormatError(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), offset_(offset) {}

}  // namespace recon
