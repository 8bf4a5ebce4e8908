/*
 * Turns a plate model folder into finished maps. The constructor finds the folder's single .rot
 * and .shp files, loads the rotation model and the land pieces, and fits the frames from the
 * model, so model_ must be built before frames_. Map `index` stands for the age 5 * index Ma. Its
 * land is rendered with that frame's globe rotation and painted on a white canvas, and the sites,
 * graticule, frame and lettering are drawn over it. toPaletteIndexes maps a finished map back to
 * four colour indexes.
 */
#include "map_maker.h"

#include <stdexcept>
#include <string>

#include "furniture.h"
#include "projection.h"
#include "site_table.h"

namespace mapmaker {

namespace {

// Only the folder's top level is scanned. The error_code form lets an unreadable folder be
// reported as a runtime_error that names it. Finding none or several matching files also throws,
// and gives the count.
std::filesystem::path onlyFileWithExtension(const std::filesystem::path& dir, const std::string& extension)
{
    std::filesystem::path found;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            found = entry.path();
            ++count;
        }
    }
    if (ec)
        throw std::runtime_error("cannot read the plate model folder " + dir.string() + ": " + ec.message());
    if (count != 1)
        throw std::runtime_error("the plate model folder " + dir.string() + " must hold exactly one " + extension +
                                 " file, found " + std::to_string(count));
    return found;
}

}  // namespace

MapMaker::MapMaker(const std::filesystem::path& modelDir)
    : model_(RotationModel::load(onlyFileWithExtension(modelDir, ".rot").string())),
      land_(loadLandPieces(onlyFileWithExtension(modelDir, ".shp").string())),
      frames_(fitFrames(model_))
{
}

LandLayer MapMaker::landLayer(int index) const
{
    // The age is 5 Ma per index, so index 7 draws 35 Ma; the map height also comes from the index.
    return renderLand(land_, model_, frame(index).globe, 5.0 * index, mapHeight(index));
}

QImage blankMap(int index)
{
    QImage map(kMapWidth, mapHeight(index), QImage::Format_RGB32);
    map.fill(mapColour(recon::White));
    return map;
}

QImage MapMaker::drawMap(int index, const LandLayer& land) const
{
    QImage map = blankMap(index);
    paintLand(map, land);
    // Sites are drawn after the land, and the graticule, frame, labels and caption after the
    // sites, so each later layer lies over the earlier ones.
    for (std::size_t k = 0; k < kSiteNames.size(); ++k)
        drawSite(map, kDotPlaces[index][k].lon, kDotPlaces[index][k].lat, kSiteNames[k]);
    drawGraticule(map);
    drawFrame(map);
    drawGridLabels(map);
    drawAgeCaption(map, index);
    return map;
}

std::vector<std::uint8_t> toPaletteIndexes(const QImage& map)
{
    // In RGB32 each pixel of a scan line can be read as one QRgb word; a map already in that
    // format is used as it is.
    const QImage img = map.format() == QImage::Format_RGB32 ? map : map.convertToFormat(QImage::Format_RGB32);
    const QRgb colours[4] = {mapColour(recon::Black), mapColour(recon::Olive), mapColour(recon::LightGreen),
                             mapColour(recon::White)};
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(img.width()) * std::size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The alpha byte is forced to 0xff on both sides, so only red, green and blue decide
            // the match. The index written is the colour's position in the table above: Black 0,
            // Olive 1, LightGreen 2, White 3.
            const QRgb c = line[x] | 0xff000000u;
            int k = 0;
            while (k < 4 && c != (colours[k] | 0xff000000u))
                ++k;
            if (k == 4)
                throw std::runtime_error("map pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                         ") has colour #" + QString::number(c & 0xffffffu, 16).toStdString() +
                                         ", not one of the four map colours");
            out.push_back(std::uint8_t(k));
        }
    }
    return out;
}

}  // namespace mapmaker
