// What the toolkit layer sets up once for the whole program, after the
// QApplication exists and before any window is built.
#pragma once

#include <QFont>

namespace toolkit {

// The face that the layout names for its captions, and the face that stands
// in for it here (metric-compatible with the captions' stored sizes).
inline constexpr const char* kInterfaceFace = "MS Sans Serif";
inline constexpr const char* kInterfaceFaceStandIn = "Liberation Sans";

// Pixel size of the default interface font, used by controls that have no
// font of their own: 11 px, the height of an 8-point "MS Sans Serif" at 96 dpi.
inline constexpr int kDefaultFontPixelSize = 11;

QFont defaultInterfaceFont();

// Fusion style (the same look on every desktop), the face substitution, the
// stand-in face loaded from its files if fontconfig does not know it, and the
// default interface font.
void setUpToolkit();

}  // namespace toolkit
