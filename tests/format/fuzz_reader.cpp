// libFuzzer entry point for the image reader. Any input must either be
// refused with FormatError or give a whole picture; a picture of indexes
// 0..3 must survive writing and reading again unchanged.
#include "image_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    recon::Image img;
    try {
        img = recon::readImage({data, size});
    } catch (const recon::FormatError&) {
        return 0;
    }
    if (img.width < 1 || img.height < 1 || img.width > recon::kMaxDimension || img.height > recon::kMaxDimension)
        broken("size out of range");
    if (img.pixels.size() != std::size_t(img.width) * std::size_t(img.height)) broken("pixel count");

    for (std::uint8_t v : img.pixels)
        if (v > 3) return 0;

    const auto stored = recon::writeStoredImage(img.width, img.height, img.pixels);
    const recon::Image again = recon::readImage(stored);
    if (again.width != img.width || again.height != img.height) broken("size after rewriting");
    if (again.pixels != img.pixels) broken("pixels after rewriting");
    if (again.palette != recon::reconstructionPalette()) broken("palette after rewriting");
    if (recon::writeStoredImage(again.width, again.height, again.pixels) != stored) broken("bytes after rewriting");
    return 0;
}
