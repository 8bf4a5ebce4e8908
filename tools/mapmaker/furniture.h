// Everything on a map but the land: site dots and their labels, graticule,
// frame, grid labels and the age caption. The canvas is a QImage of format
// RGB32 painted only in the four map colours (see mapColour).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <string_view>

#include "image_format.h"

namespace mapmaker {

QRgb mapColour(recon::PaletteIndex index);

// "0.0 Ma Reconstruction" ... "170.0 Ma Reconstruction" ("100 ..." and "105 ..." without decimal).
QString ageCaption(int index);

// A site dot centred on the pixel nearest (lon, lat), and its bold label below right of it.
void drawSite(QImage& map, double lonDeg, double latDeg, std::string_view label);

// Meridians every 30 degrees and parallels 60S..60N across the whole map.
void drawGraticule(QImage& map);

// Outer line, checker band with corner squares, inner line along the map edge.
void drawFrame(QImage& map);

// Longitude labels above and below, latitude labels left and right.
void drawGridLabels(QImage& map);

// The age caption at the bottom left.
void drawAgeCaption(QImage& map, int index);

}  // namespace mapmaker
