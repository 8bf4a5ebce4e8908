// Lettering for the maps: Liberation Sans loaded from its font files, drawn
// by Qt without antialiasing and handed back as a bitmap of black pixels
// cropped to its ink, so that callers place text by the ink itself.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace mapmaker {

enum class Face { Regular, Bold };

struct TextStyle {
    Face face = Face::Regular;
    int pixelSize = 12;
    int letterSpacing = 0;  // extra pixels behind every glyph
    bool thicken = false;   // widen every stroke by one pixel to the right
};

// Black pixels of a piece of lettering, cropped to the smallest box that
// holds them all.
class Ink {
public:
    Ink() = default;
    Ink(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool at(int x, int y) const { return bits_[index(x, y)] != 0; }
    void set(int x, int y) { bits_[index(x, y)] = 1; }

    // Copies `other` into this bitmap with its top-left corner at (left, top).
    void add(const Ink& other, int left, int top);
    // Paints the ink black onto `map` with its top-left corner at (left, top).
    // Throws std::out_of_range when any of it would fall off the picture.
    void stampOnto(QImage& map, int left, int top) const;

private:
    std::size_t index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

// A filled black rectangle as ink.
Ink blockInk(int width, int height);

// Renders one line of text. Throws std::runtime_error when the fonts cannot be
// loaded or the painter produces anything but pure black and white.
Ink renderText(const QString& text, const TextStyle& style);

// Makes sure a QGuiApplication exists (Qt's font code needs one); creates one
// on the offscreen platform, unless another platform is asked for, when the
// process has none.
void ensureGuiApplication();

}  // namespace mapmaker
