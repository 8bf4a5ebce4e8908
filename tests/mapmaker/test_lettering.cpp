// The bitmap fonts and the laying out of text with them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "furniture.h"
#include "glyphs.h"
#include "lettering.h"
#include "site_table.h"

using mapmaker::Glyph;
using mapmaker::Ink;
using mapmaker::PixelFont;

namespace {

std::vector<std::string> inkRows(const Ink& ink)
{
    std::vector<std::string> rows;
    for (int y = 0; y < ink.height(); ++y) {
        std::string row;
        for (int x = 0; x < ink.width(); ++x)
            row += ink.at(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Two rows high: 'a' a dot on the baseline, 'b' a bar across the top with a
// bearing on either side, 'c' overhanging its advance, the space without ink.
PixelFont smallFont()
{
    return PixelFont{2,
                     {{'a', 0, 2, {".", "#"}},
                      {'b', 1, 4, {"##", ".."}},
                      {'c', 0, 1, {"##", "#."}},
                      {' ', 0, 3, {}}}};
}

}  // namespace

TEST(PixelFont, RefusesMalformedGlyphs)
{
    struct Case {
        const char* fault;
        std::vector<Glyph> glyphs;
    };
    const std::vector<Case> cases{
        {"too few rows", {{'a', 0, 2, {"#"}}}},
        {"rows of unequal length", {{'a', 0, 2, {"#", "##"}}}},
        {"a character other than # and .", {{'a', 0, 2, {"#", "x"}}}},
        {"blank first column", {{'a', 0, 2, {".#", ".#"}}}},
        {"blank last column", {{'a', 0, 2, {"#.", "#."}}}},
        {"rows of no columns", {{'a', 0, 2, {"", ""}}}},
        {"advance of zero", {{'a', 0, 0, {"#", "#"}}}},
        {"character twice", {{'a', 0, 2, {"#", "#"}}, {'a', 0, 2, {"#", "#"}}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(PixelFont(2, c.glyphs), std::invalid_argument) << c.fault;
    EXPECT_NO_THROW(smallFont());
}

TEST(RenderText, LaysGlyphsOutByTheirAdvancesAndCropsToTheInk)
{
    const PixelFont font = smallFont();
    struct Case {
        const char* text;
        std::vector<std::string> ink;
    };
    const std::vector<Case> cases{
        {"a", {"#"}},
        {"b", {"##"}},
        {"ab", {"...##", "#...."}},         // b's bitmap one column after its pen at 2
        {"ba", {"##..", "...#"}},           // cropped to the bar's first column
        {"ca", {"##", "##"}},               // a's dot lands inside c's bitmap: no kerning
        {" a a", {"#....#"}},               // the leading space leaves no blank column
        {"   ", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> want = c.ink;
        EXPECT_EQ(inkRows(mapmaker::renderText(c.text, font)), want) << '"' << c.text << '"';
    }
    EXPECT_THROW(mapmaker::renderText("abz", font), std::invalid_argument);
}

// The characters each kind of lettering writes on the maps.
static std::set<char> captionCharacters()
{
    std::set<char> used;
    for (int index = 0; index < 35; ++index)
        for (char c : mapmaker::ageCaption(index).toStdString())
            used.insert(c);
    return used;
}

static std::set<char> siteLabelCharacters()
{
    std::set<char> used;
    for (const char* name : mapmaker::kSiteNames)
        used.insert(name, name + std::char_traits<char>::length(name));
    return used;
}

static std::set<char> gridLabelCharacters()
{
    std::set<char> used;
    for (int degrees : {180, 150, 120, 90, 60, 30, 0})
        for (char c : std::to_string(degrees))
            used.insert(c);
    return used;
}

static std::set<char> charactersOf(const PixelFont& font)
{
    std::set<char> chars;
    for (const Glyph& g : font.glyphs())
        chars.insert(g.character);
    return chars;
}

TEST(MapFonts, HoldExactlyTheCharactersTheMapsUse)
{
    EXPECT_EQ(charactersOf(mapmaker::captionFont(391)), captionCharacters());
    EXPECT_EQ(charactersOf(mapmaker::captionFont(390)), captionCharacters());
    EXPECT_EQ(charactersOf(mapmaker::siteLabelFont()), siteLabelCharacters());
    EXPECT_EQ(charactersOf(mapmaker::gridLabelFont()), gridLabelCharacters());
    EXPECT_THROW(mapmaker::captionFont(392), std::invalid_argument);
}

// Tabular digits: one advance in each font. The caption's digits also share
// their left bearing, since a caption is measured from its first ink.
TEST(MapFonts, DigitsShareOneAdvance)
{
    struct Case {
        const char* name;
        const PixelFont& font;
        bool sameLeftBearing;
    };
    const std::vector<Case> cases{
        {"caption", mapmaker::captionFont(391), true},
        {"caption, 390 rows", mapmaker::captionFont(390), true},
        {"site labels", mapmaker::siteLabelFont(), false},
        {"grid labels", mapmaker::gridLabelFont(), false},
    };
    for (const Case& c : cases) {
        std::set<int> advances, lefts;
        for (const Glyph& g : c.font.glyphs())
            if (g.character >= '0' && g.character <= '9') {
                advances.insert(g.advance);
                lefts.insert(g.left);
            }
        EXPECT_EQ(advances.size(), 1u) << c.name;
        if (c.sameLeftBearing)
            EXPECT_EQ(lefts.size(), 1u) << c.name;
    }
}
