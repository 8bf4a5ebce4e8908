// Metrics of the maps' lettering, measured on decoded pictures. Each text is
// cut into its glyphs at the blank columns between them; every glyph is then
// held to its style's table: the rows its ink spans and the runs of ink and
// blank along lines across its stems and bars, so that a stroke one pixel too
// thin or too thick, or a counter filled in, shows as a wrong run.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "furniture.h"
#include "furniture_checks.h"

namespace lettering_checks {

using furniture_checks::Box;
using furniture_checks::Image;

enum class Line { Across, Down };

struct Probe {
    Line line;
    // Across: a row, counted from the top row of the style's line.
    // Down: a column, counted from the glyph's first inked column.
    int at;
    // From the first ink to the last along the line: lengths of ink runs
    // positive, of blank runs negative.
    std::vector<int> runs;
};

struct GlyphMetrics {
    char character;
    int top, bottom;  // rows of the glyph's ink, counted from the top row of the line
    std::vector<Probe> probes;
};

using Style = std::vector<GlyphMetrics>;

constexpr Line A = Line::Across;
constexpr Line D = Line::Down;

// Age caption, regular. The line's top row is the capitals' top: capitals on
// rows 0-18 (19 rows), digits 1-18 (18; the 1 0-18 with its flag), lowercase
// without ascenders 6-18 (13). Every stroke crossed is 3 pixels; a diagonal
// at 45 degrees is crossed over 4.
inline const Style& captionStyle()
{
    static const Style style{
        {'.', 16, 18, {{A, 17, {3}}, {D, 1, {3}}}},
        {'0', 1, 18, {{A, 10, {3, -6, 3}}, {D, 5, {3, -12, 3}}}},
        {'1', 0, 18, {{A, 10, {3}}, {D, 10, {3}}}},
        {'2', 1, 18, {{A, 5, {3, -6, 3}}, {D, 6, {3, -5, 4, -3, 3}}}},
        {'3', 1, 18, {{A, 5, {3, -6, 3}}, {D, 6, {3, -4, 3, -5, 3}}}},
        {'4', 1, 18, {{A, 16, {3}}, {D, 11, {3}}}},
        {'5', 1, 18, {{A, 5, {3}}, {D, 6, {3, -3, 3, -6, 3}}}},
        {'6', 1, 18, {{A, 12, {3, -6, 3}}, {D, 6, {3, -3, 3, -6, 3}}}},
        {'7', 1, 18, {{A, 11, {3}}, {D, 1, {3}}}},
        {'8', 1, 18, {{A, 5, {3, -4, 3}}, {A, 12, {3, -6, 3}}, {D, 5, {3, -3, 3, -6, 3}}}},
        {'9', 1, 18, {{A, 6, {3, -6, 3}}, {D, 5, {3, -6, 3, -3, 3}}}},
        {'M', 0, 18, {{A, 9, {3, -2, 3, -1, 3, -2, 3}}, {A, 17, {3, -4, 3, -4, 3}}}},
        {'R', 0, 18, {{A, 5, {3, -8, 3}}, {D, 5, {3, -5, 3}}}},
        {'a', 6, 18, {{A, 14, {3, -6, 3}}, {D, 5, {3, -1, 3, -3, 3}}}},
        {'c', 6, 18, {{A, 12, {3}}, {D, 5, {3, -7, 3}}}},
        {'e', 6, 18, {{A, 10, {3, -6, 3}}, {D, 5, {3, -2, 3, -2, 3}}}},
        {'i', 0, 18, {{A, 12, {3}}, {D, 1, {3, -3, 13}}}},
        {'n', 6, 18, {{A, 14, {3, -5, 3}}, {D, 5, {3}}}},
        {'o', 6, 18, {{A, 12, {3, -6, 3}}, {D, 5, {3, -7, 3}}}},
        {'r', 6, 18, {{A, 14, {3}}, {D, 5, {3}}}},
        {'s', 6, 18, {{A, 9, {3, -5, 3}}, {A, 15, {3, -5, 3}}, {D, 5, {3, -1, 3, -3, 3}}}},
        {'t', 2, 18, {{A, 12, {3}}, {D, 1, {3}}}},
        {'u', 6, 18, {{A, 10, {3, -5, 3}}, {D, 5, {3}}}},
    };
    return style;
}

// Site labels, bold. The line's top row is the label's top: digits and the d
// on rows 0-11 (12 rows), x-height rows 3-11 (9). Stems 3 pixels, and the
// bars where the 9 rows leave room for them; the counters of d and n stay 3
// pixels wide. The s fits three bars and two counters into its 9 rows, so its
// bars are 2 and only its sides are measured.
inline const Style& siteLabelStyle()
{
    static const Style style{
        {'1', 0, 11, {{A, 8, {3}}}},
        {'2', 0, 11, {{A, 3, {3, -3, 3}}, {D, 5, {3, -2, 3, -1, 3}}}},
        {'3', 0, 11, {{A, 3, {3, -3, 3}}, {D, 3, {3, -6, 3}}}},
        {'d', 0, 11, {{A, 7, {3, -3, 3}}, {D, 4, {3, -3, 3}}}},
        {'n', 3, 11, {{A, 8, {3, -3, 3}}, {D, 4, {3}}}},
        {'r', 3, 11, {{A, 8, {3}}}},
        {'s', 3, 11, {{A, 5, {3, -3, 2}}, {A, 9, {2, -3, 3}}}},
        {'t', 1, 11, {{A, 7, {3}}}},
    };
    return style;
}

// Grid label digits, regular. The line's top row is the digits' top: rows
// 0-11 (12 rows), every stroke crossed 2 pixels, upright and level alike.
inline const Style& gridLabelStyle()
{
    static const Style style{
        {'0', 0, 11, {{A, 5, {2, -4, 2}}, {D, 3, {2, -8, 2}}}},
        {'1', 0, 11, {{A, 8, {2}}}},
        {'2', 0, 11, {{A, 2, {2, -4, 2}}, {D, 4, {2, -3, 3, -2, 2}}}},
        {'3', 0, 11, {{A, 2, {2, -4, 2}}, {D, 3, {2, -3, 2, -3, 2}}}},
        {'5', 0, 11, {{A, 2, {2}}, {D, 4, {2, -2, 2, -4, 2}}}},
        {'6', 0, 11, {{A, 8, {2, -4, 2}}, {D, 4, {2, -2, 2, -4, 2}}}},
        {'8', 0, 11, {{A, 8, {2, -4, 2}}, {D, 3, {2, -3, 2, -3, 2}}}},
        {'9', 0, 11, {{A, 3, {2, -4, 2}}, {D, 4, {2, -4, 2, -2, 2}}}},
    };
    return style;
}

inline std::string runsText(const std::vector<int>& runs)
{
    std::string s = "{";
    for (std::size_t i = 0; i < runs.size(); ++i)
        s += (i ? ", " : "") + std::to_string(runs[i]);
    return s + "}";
}

// Runs of ink and blank along a row (across) or a column (down) of `box`,
// from its first ink to its last.
inline std::vector<int> runsAlong(const Image& map, const Box& box, Line line, int at)
{
    std::vector<bool> ink;
    if (line == Line::Across)
        for (int x = box.left; x <= box.right; ++x)
            ink.push_back(furniture_checks::isInk(map, x, at));
    else
        for (int y = box.top; y <= box.bottom; ++y)
            ink.push_back(furniture_checks::isInk(map, at, y));
    std::vector<int> runs;
    std::size_t i = 0;
    while (i < ink.size() && !ink[i])
        ++i;
    std::size_t end = ink.size();
    while (end > i && !ink[end - 1])
        --end;
    while (i < end) {
        std::size_t j = i;
        while (j < end && ink[j] == ink[i])
            ++j;
        runs.push_back(ink[i] ? int(j - i) : -int(j - i));
        i = j;
    }
    return runs;
}

// The glyphs of a line of lettering inside `region`: the ink between blank
// columns.
inline std::vector<Box> glyphBoxes(const Image& map, const Box& region)
{
    return furniture_checks::inkGroups(map, region, 1, true);
}

// Holds each glyph of `text` (spaces left out) in `region` to `style`; rows
// count from `lineTop`.
inline void checkText(const Image& map, const Box& region, int lineTop, std::string text, const Style& style,
                      const std::string& what)
{
    std::erase(text, ' ');
    const std::vector<Box> glyphs = glyphBoxes(map, region);
    ASSERT_EQ(glyphs.size(), text.size()) << what << ": glyphs apart from each other in "
                                          << furniture_checks::describe(region);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto metrics = std::find_if(style.begin(), style.end(),
                                          [&](const GlyphMetrics& m) { return m.character == text[i]; });
        ASSERT_NE(metrics, style.end()) << "no metrics for '" << text[i] << "'";
        const Box& g = glyphs[i];
        const std::string glyph = what + ", '" + std::string(1, text[i]) + "' at " + furniture_checks::describe(g);
        EXPECT_EQ(g.top - lineTop, metrics->top) << glyph << ": top row";
        EXPECT_EQ(g.bottom - lineTop, metrics->bottom) << glyph << ": bottom row";
        for (const Probe& p : metrics->probes) {
            const int at = p.line == Line::Across ? lineTop + p.at : g.left + p.at;
            const std::vector<int> runs = runsAlong(map, g, p.line, at);
            EXPECT_EQ(runs, p.runs) << glyph << ": " << (p.line == Line::Across ? "row " : "column ") << p.at
                                    << " crosses " << runsText(runs) << ", not " << runsText(p.runs);
        }
    }
}

// The age caption: flush with the left and bottom edges, its capitals' top on
// the layout's row with nothing above it, 23 blank rows under the lower grid
// labels, its exact width, and every glyph to the caption's metrics.
inline void checkAgeCaption(const Image& map, int index)
{
    const furniture_checks::HeightLayout& l = furniture_checks::layoutFor(map.height);
    auto rowHasInk = [&](int y) {
        for (int x = 0; x < map.width; ++x)
            if (furniture_checks::isInk(map, x, y))
                return true;
        return false;
    };
    int blankRows = 0;
    int y = l.captionRows.first - 1;
    while (y > l.outerBottom.last && !rowHasInk(y)) {
        ++blankRows;
        --y;
    }
    EXPECT_EQ(y, l.lowerLabelRows.last) << "last row of ink above the caption";
    EXPECT_EQ(blankRows, 23) << "blank rows between the lower grid labels and the caption";

    const std::vector<Box> groups =
        furniture_checks::inkGroups(map, {0, l.lowerLabelRows.last + 1, map.width - 1, map.height - 1}, 30, true);
    ASSERT_EQ(groups.size(), 1u) << "one caption below the lower labels";
    const Box& c = groups[0];
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.top, l.captionRows.first) << furniture_checks::describe(c);
    EXPECT_EQ(c.bottom, l.captionRows.last);
    EXPECT_EQ(c.bottom, map.height - 1);
    EXPECT_EQ(c.width(), furniture_checks::expectedCaptionWidth(index, l))
        << "caption " << mapmaker::ageCaption(index).toStdString();
    checkText(map, c, l.captionRows.first, mapmaker::ageCaption(index).toStdString(), captionStyle(), "caption");
}

// The digits of every grid label.
inline void checkGridLabelLettering(const Image& map)
{
    const furniture_checks::GridLabels labels = furniture_checks::findGridLabels(map);
    ASSERT_TRUE(labels.complete()) << "grid labels not where they belong";
    auto check = [&](const Box& box, int degrees, const std::string& what) {
        const furniture_checks::LabelShape s = furniture_checks::measureLabel(map, box);
        checkText(map, s.digits, s.digits.top, std::to_string(std::abs(degrees)), gridLabelStyle(), what);
    };
    for (std::size_t i = 0; i < furniture_checks::kLongitudes.size(); ++i) {
        const int lon = furniture_checks::kLongitudes[i];
        check(labels.upper[i], lon, "upper label " + std::to_string(lon));
        check(labels.lower[i], lon, "lower label " + std::to_string(lon));
    }
    for (std::size_t i = 0; i < furniture_checks::kLatitudes.size(); ++i) {
        const int lat = furniture_checks::kLatitudes[i];
        check(labels.west[i], lat, "left label " + std::to_string(lat));
        check(labels.east[i], lat, "right label " + std::to_string(lat));
    }
}

}  // namespace lettering_checks
