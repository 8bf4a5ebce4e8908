// mapmaker --model DIR --out DIR [--sheet FILE.png]
// Draws the 35 reconstruction maps from the plate model in DIR and writes them
// as OUT/00.pic ... OUT/34.pic in their stored form. Prints for each map the
// globe rotation's angle, its turn since the previous age and how much that
// turn changed from the one before (degrees), the sites' misfits, and the
// share of olive along the outlines that lies 3 or more black pixels from the
// sea by the straight and the winding walk.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "image_format.h"
#include "map_maker.h"
#include "outline_measure.h"
#include "site_table.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: mapmaker --model DIR --out DIR [--sheet FILE.png]\n");
    return 2;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// All maps at half size, five to a row, for looking at.
QImage contactSheet(const std::vector<QImage>& maps)
{
    constexpr int columns = 5, cellW = 375, cellH = 196, gap = 6;
    const int rows = int((maps.size() + columns - 1) / columns);
    QImage sheet(columns * (cellW + gap) + gap, rows * (cellH + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const QImage small = maps[i].scaled(cellW, cellH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(gap + int(i % columns) * (cellW + gap), gap + int(i / columns) * (cellH + gap), small);
    }
    p.end();
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string modelDir, outDir, sheetFile;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (a + 1 >= argc)
            return usage();
        if (arg == "--model")
            modelDir = argv[++a];
        else if (arg == "--out")
            outDir = argv[++a];
        else if (arg == "--sheet")
            sheetFile = argv[++a];
        else
            return usage();
    }
    if (modelDir.empty() || outDir.empty())
        return usage();

    try {
        const auto start = std::chrono::steady_clock::now();
        const mapmaker::MapMaker maker{std::filesystem::path(modelDir)};
        std::filesystem::create_directories(outDir);
        std::vector<QImage> maps;
        std::printf("map       age  globe  turn change    site misfits      thick outlines\n"
                    "                (degrees)          1st  2nd  3rd     straight winding\n");
        for (int i = 0; i < mapmaker::kReconstructionCount; ++i) {
            const mapmaker::FrameFit& fit = maker.frame(i);
            const QImage map = maker.drawMap(i, maker.landLayer(i));
            const std::vector<std::uint8_t> pixels = mapmaker::toPaletteIndexes(map);
            char name[16];
            std::snprintf(name, sizeof name, "%02d.pic", i);
            writeFile(std::filesystem::path(outDir) / name,
                      recon::writeStoredImage(map.width(), map.height(), pixels));
            const mapmaker::OutlineFigure outlines =
                mapmaker::measureOutlines(recon::Image{map.width(), map.height(), {}, pixels});
            char change[16] = "   -";
            if (i >= 2)
                std::snprintf(change, sizeof change, "%4.2f", mapmaker::globeStepChangeDeg(maker.frames(), i));
            std::printf("%s %4d Ma %6.2f %5.2f %s    %4.2f %4.2f %4.2f    %4.1f%% %4.1f%%\n", name, 5 * i,
                        fit.globe.angleDeg(), mapmaker::globeStepDeg(maker.frames(), i), change, fit.residualDeg[0],
                        fit.residualDeg[1], fit.residualDeg[2], 100 * outlines.share(), 100 * outlines.windingShare());
            if (!sheetFile.empty())
                maps.push_back(map);
        }
        if (!sheetFile.empty() && !contactSheet(maps).save(QString::fromStdString(sheetFile), "PNG"))
            throw std::runtime_error("cannot write the contact sheet " + sheetFile);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("made %d maps in %.2f s\n", mapmaker::kReconstructionCount, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapmaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
