// The maps' three kinds of lettering, each a bitmap font kept as data.
#pragma once

#include "lettering.h"

namespace mapmaker {

// Digits of the grid labels (regular, 12 rows).
const PixelFont& gridLabelFont();

// "1st", "2nd", "3rd" beside the site dots (bold, 12 rows).
const PixelFont& siteLabelFont();

// The age caption of a map `mapHeight` rows high (390 or 391); regular, 19
// rows. Throws std::invalid_argument for any other height.
const PixelFont& captionFont(int mapHeight);

}  // namespace mapmaker
