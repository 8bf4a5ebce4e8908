// Tells which reconstruction map a screenshot shows in the picture area.
//
// usage: map_in_shot SCREENSHOT X Y ROWS
//   X, Y  the picture area's top-left corner in the screenshot
//   ROWS  rows from that corner down to the top of the time slider
//
// Decodes the 35 maps of data/reconstructions with the image reader and
// prints the index of the one whose every pixel the screenshot shows at X, Y,
// with the viewer panel's white in the rows under it down to the slider (so
// a 390-row map under which the last row of a 391-row map still lingers is
// no match). Prints "none" and exits with 1 if no map matches, naming on
// stderr the closest one and where it first differs.
#include "image_format.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr QRgb kPanelWhite = 0xFFFFFF;

struct Mismatch {
    long count = 0;
    int x = -1, y = -1;
};

// Pixels of the picture area that differ from `map` (and from white under it).
Mismatch compare(const QImage& shot, int left, int top, int rows, const recon::Image& map)
{
    Mismatch m;
    const int height = std::max(rows, map.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            QRgb want = kPanelWhite;
            if (y < map.height) {
                const recon::PaletteEntry& e = map.palette[map.at(x, y)];
                want = qRgb(e.red, e.green, e.blue) & 0xFFFFFF;
            }
            const int sx = left + x, sy = top + y;
            const QRgb got = shot.valid(sx, sy) ? (shot.pixel(sx, sy) & 0xFFFFFF) : 0xFF000000;
            if (got != want) {
                if (m.count++ == 0) {
                    m.x = x;
                    m.y = y;
                }
            }
        }
    }
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s SCREENSHOT X Y ROWS\n", argv[0]);
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]), rows = std::atoi(argv[4]);

    int best = -1;
    Mismatch closest{.count = -1};
    for (int index = 0; index <= 34; ++index) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/%02d.pic", RECONSTRUCTIONS_DIR, index);
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        recon::Image map;
        try {
            map = recon::readImage(bytes);
        } catch (const recon::FormatError& e) {
            std::fprintf(stderr, "%s: %s\n", path, e.what());
            return 2;
        }
        const Mismatch m = compare(shot, left, top, rows, map);
        if (m.count == 0) {
            std::printf("%d\n", index);
            return 0;
        }
        if (closest.count < 0 || m.count < closest.count) {
            closest = m;
            best = index;
        }
    }
    std::printf("none\n");
    std::fprintf(stderr, "%s: no map; closest is %d, %ld pixels differ, the first at (%d, %d)\n", argv[1], best,
                 closest.count, closest.x, closest.y);
    return 1;
}
