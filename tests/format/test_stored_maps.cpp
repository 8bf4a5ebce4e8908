/*
 * Reads each .pic and .bmp file in the folder named by RECONSTRUCTIONS_DIR and checks that the
 * matching writer gives back exactly the same bytes, so the writer's choice of runs, padding and
 * headers matches those files byte for byte. Files starting with 0x6C are taken as wrapped and
 * rewritten with writeStoredImage, all others with writeBitmapFile.
 */
#include "image_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace fmt_test;

namespace {

// Every map in the data folder reads back to pixels that the writer turns
// into the very same bytes, with the lengths agreeing.
TEST(StoredMaps, RewriteToTheSameBytes) {
    const std::filesystem::path dir = RECONSTRUCTIONS_DIR;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file() && (e.path().extension() == ".pic" || e.path().extension() == ".bmp"))
                files.push_back(e.path());
    // A missing folder also ends here, so a tree without maps skips instead of failing.
    if (files.empty()) GTEST_SKIP() << "no maps in " << dir << " yet";
    // Sorted so the files are checked and reported in the same order on every run.
    std::sort(files.begin(), files.end());

    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const recon::Image img = recon::readImage(stored);
        // 0x6C is the first byte that wrap() writes; a bare file starts with "BM" instead.
        const bool wrapped = stored.size() >= 2 && stored[0] == 0x6C;
        const Bytes again = wrapped ? recon::writeStoredImage(img.width, img.height, img.pixels)
                                    : recon::writeBitmapFile(img.width, img.height, img.pixels);
        EXPECT_TRUE(again == stored) << "rewritten bytes differ";
        const std::size_t base = wrapped ? 8 : 0;
        if (wrapped) EXPECT_EQ(getLE(stored, 4, 4), stored.size() - 8);
        // The wrapper's count leaves out its own 8 bytes, the file size field covers the bare
        // file, and the image size leaves out the 1078 bytes of headers and 256-entry palette.
        EXPECT_EQ(getLE(stored, base + 2, 4), stored.size() - base);
        EXPECT_EQ(getLE(stored, base + 34, 4), stored.size() - base - 1078);
    }
}

}  // namespace
