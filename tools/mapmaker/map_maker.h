// Draws the reconstruction maps from a plate model folder: the land of each
// age in the maps' frame, the sites, graticule, frame and lettering.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <QImage>

#include "frame_fit.h"
#include "land.h"
#include "rotation_model.h"

namespace mapmaker {

class MapMaker {
public:
    // Reads the one rotation file (*.rot) and the one polygon shapefile (*.shp)
    // of `modelDir`. Throws std::runtime_error when they are missing or unreadable.
    explicit MapMaker(const std::filesystem::path& modelDir);

    const RotationModel& model() const { return model_; }
    const PreparedLand& land() const { return land_; }

    // The globe rotation of reconstruction `index` and the sites' misfits.
    const FrameFit& frame(int index) const { return frames_[std::size_t(index)]; }
    const FrameTrack& frames() const { return frames_; }
    // The land alone for reconstruction `index`, in the frame fitted for it.
    LandLayer landLayer(int index) const;
    // The finished map: land, sites, graticule, frame, grid labels, age caption.
    QImage drawMap(int index, const LandLayer& land) const;

private:
    RotationModel model_;
    PreparedLand land_;
    FrameTrack frames_;
};

// A white canvas of the size of map `index`.
QImage blankMap(int index);

// The canvas as palette indexes, top row first. Throws std::runtime_error,
// naming the pixel, on any colour other than the four map colours.
std::vector<std::uint8_t> toPaletteIndexes(const QImage& map);

}  // namespace mapmaker
