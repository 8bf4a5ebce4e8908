// Lettering for the maps: bitmap fonts kept as data, one bitmap per glyph. A
// text is laid out glyph after glyph by their advances, without kerning, and
// handed back as a bitmap of black pixels cropped to its ink, so that callers
// place text by the ink itself.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapmaker {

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

// One character of a bitmap font.
struct Glyph {
    char character;
    int left;     // columns from the pen to the bitmap's first column
    int advance;  // columns the pen moves on to the next character
    // '#' ink, '.' blank; the font's height in rows, cropped left and right to
    // the ink. No rows at all for a glyph without ink (the space).
    std::vector<std::string> rows;

    int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
};

class PixelFont {
public:
    // Throws std::invalid_argument when a bitmap is not `height` rows of one
    // length made of '#' and '.', has a blank first or last column, or when a
    // character comes twice or an advance is not positive.
    PixelFont(int height, std::vector<Glyph> glyphs);

    int height() const { return height_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // Throws std::invalid_argument for a character the font does not have.
    const Glyph& glyph(char c) const;

    // A copy in which the pen moves `extra` more columns after `c`.
    PixelFont withWiderAdvance(char c, int extra) const;

private:
    int height_;
    std::vector<Glyph> glyphs_;
};

// Lays out one line of text and returns its ink. Throws std::invalid_argument
// for a character the font does not have.
Ink renderText(std::string_view text, const PixelFont& font);

}  // namespace mapmaker
