// Conversions from the stored layout units to what Qt takes.
#pragma once

#include <QColor>
#include <cstdint>

namespace toolkit {

// Positions and sizes are stored in twips; the window keeps the 96-dpi
// geometry, 15 twips to the pixel, whatever the screen.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(std::int32_t twips) { return twips / kTwipsPerPixel; }

// Font sizes are stored in ten-thousandths of a point; at 96 dpi a point is
// 4/3 pixel (24 pt = 32 px, 13.5 pt = 18 px).
constexpr int fontSizeToPixels(std::int32_t tenThousandthsOfPoint)
{
    return (tenThousandthsOfPoint * 96 + 360000) / 720000;
}

// Colours are stored as 0x00BBGGRR.
inline QColor colourFromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace toolkit
