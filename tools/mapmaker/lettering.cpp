/*
 * Implements the bitmap ink, the font checks and the line layout. A font checks every glyph bitmap
 * once, when it is built, and finds a glyph by a linear search on its character. renderText looks
 * each character up twice: the first pass sizes a strip that every bitmap fits in, the second sets
 * its '#' cells, and the strip is then cropped to its ink. Every read and write of Ink goes
 * through index, so any stray coordinate throws std::out_of_range.
 */
#include "lettering.h"

#include <algorithm>
#include <stdexcept>

namespace mapmaker {

// The buffer is sized with negative dimensions clamped to zero, because the initializer runs
// before the check in the body; without the clamp a negative int turned into size_t would ask for
// a huge vector before the throw.
Ink::Ink(int width, int height)
    : width_(width), height_(height), bits_(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), 0)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative ink size");
}

std::size_t Ink::index(int x, int y) const
{
    // at and set both pass through here, so a pixel off the bitmap throws, naming the pixel and
    // the size, instead of reaching past bits_.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("ink pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside "
                                + std::to_string(width_) + " x " + std::to_string(height_));
    return std::size_t(y) * std::size_t(width_) + std::size_t(x);
}

// Only inked pixels are copied, so blank pixels of other leave this bitmap as it was. An inked
// pixel that lands outside throws through set, possibly after earlier pixels were already set.
void Ink::add(const Ink& other, int left, int top)
{
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x)
            if (other.at(x, y))
                set(left + x, top + y);
}

void Ink::stampOnto(QImage& map, int left, int top) const
{
    // The whole box is checked before any pixel is painted, so a stamp that does not fit leaves
    // the map untouched.
    if (left < 0 || top < 0 || left + width_ > map.width() || top + height_ > map.height())
        throw std::out_of_range("lettering at (" + std::to_string(left) + ", " + std::to_string(top) + ") size "
                                + std::to_string(width_) + " x " + std::to_string(height_)
                                + " does not fit on the picture");
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y))
                map.setPixel(left + x, top + y, black);
}

Ink blockInk(int width, int height)
{
    Ink ink(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ink.set(x, y);
    return ink;
}

namespace {

std::string name(char c)
{
    return "'" + std::string(1, c) + "'";
}

// A glyph with no rows passes with only its advance checked. Any other glyph needs exactly
// `height` rows of one nonzero width, made only of '#' and '.', with ink somewhere in its first
// column and somewhere in its last, so that width() is its ink width.
void checkGlyph(const Glyph& g, int height)
{
    const std::string what = "glyph " + name(g.character);
    if (g.advance <= 0)
        throw std::invalid_argument(what + ": advance must be positive");
    if (g.rows.empty())
        return;
    if (int(g.rows.size()) != height)
        throw std::invalid_argument(what + ": " + std::to_string(g.rows.size()) + " rows, the font has "
                                    + std::to_string(height));
    const std::size_t width = g.rows.front().size();
    bool inkFirst = false, inkLast = false;
    for (std::size_t y = 0; y < g.rows.size(); ++y) {
        const std::string& row = g.rows[y];
        if (row.size() != width || width == 0)
            throw std::invalid_argument(what + ": row " + std::to_string(y) + " is " + std::to_string(row.size())
                                        + " columns, row 0 is " + std::to_string(width));
        if (row.find_first_not_of("#.") != std::string::npos)
            throw std::invalid_argument(what + ": row " + std::to_string(y) + " holds a character other than # and .");
        // Ink at the two edges may sit in different rows: a '#' opening row 2 and one closing row
        // 5 satisfy the check together.
        inkFirst = inkFirst || row.front() == '#';
        inkLast = inkLast || row.back() == '#';
    }
    if (!inkFirst || !inkLast)
        throw std::invalid_argument(what + ": bitmap not cropped to its ink left and right");
}

}  // namespace

PixelFont::PixelFont(int height, std::vector<Glyph> glyphs) : height_(height), glyphs_(std::move(glyphs))
{
    if (height <= 0)
        throw std::invalid_argument("font height must be positive");
    // Each glyph is compared with all earlier ones, so the later copy of a repeated character is
    // the one reported.
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        checkGlyph(glyphs_[i], height);
        for (std::size_t j = 0; j < i; ++j)
            if (glyphs_[j].character == glyphs_[i].character)
                throw std::invalid_argument("glyph " + name(glyphs_[i].character) + " comes twice");
    }
}

const Glyph& PixelFont::glyph(char c) const
{
    const auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [c](const Glyph& g) { return g.character == c; });
    if (found == glyphs_.end())
        throw std::invalid_argument("the font has no glyph " + name(c));
    return *found;
}

PixelFont PixelFont::withWiderAdvance(char c, int extra) const
{
    std::vector<Glyph> glyphs = glyphs_;
    for (Glyph& g : glyphs)
        if (g.character == c)
            g.advance += extra;
    // The copy goes through the constructor again, so an `extra` that leaves the advance at zero
    // or below throws there; the lookup after it throws when the font has no `c`.
    PixelFont wider(height_, std::move(glyphs));
    wider.glyph(c);  // the character must exist
    return wider;
}

Ink renderText(std::string_view text, const PixelFont& font)
{
    // Lay the line out on a strip as long as all bitmaps reach.
    int pen = 0, first = 0, end = 0;
    for (char c : text) {
        const Glyph& g = font.glyph(c);
        // first and end start at 0, so the strip always holds the pen origin. Example: left -1,
        // width 3, advance 4, then left 0, width 2 gives first = -1 and end = max(2, 6) = 6, so
        // the strip is 7 wide and the pen below starts at column 1.
        first = std::min(first, pen + g.left);
        end = std::max(end, pen + g.left + g.width());
        pen += g.advance;
    }
    Ink line(end - first, font.height());
    pen = -first;
    for (char c : text) {
        const Glyph& g = font.glyph(c);
        // Glyphs without ink have no rows, so they only move the pen; leading and trailing spaces
        // are later cropped away.
        for (int y = 0; y < int(g.rows.size()); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (g.rows[std::size_t(y)][std::size_t(x)] == '#')
                    line.set(pen + g.left + x, y);
        pen += g.advance;
    }

    // left and top start past the far edge and last and bottom at -1, so the first inked pixel
    // sets all four bounds.
    int left = line.width(), last = -1, top = line.height(), bottom = -1;
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x)
            if (line.at(x, y)) {
                left = std::min(left, x);
                last = std::max(last, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Empty text, or text of inkless glyphs only, gives the default 0 x 0 Ink.
    if (last < 0)
        return Ink();
    Ink ink(last - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= last; ++x)
            if (line.at(x, y))
                ink.set(x - left, y - top);
    return ink;
}

}  // namespace mapmaker
