// Builds a window's controls by walking its layout table once.
#pragma once

#include "layout_table.h"

#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace toolkit {
class ToolWindow;
}

namespace viewer {

struct BuiltControls {
    std::map<std::string_view, QWidget*> byName;                                   // single controls
    std::map<std::string_view, std::vector<std::pair<std::int16_t, QWidget*>>> arrays;  // control arrays
};

// Applies the window's entry to `window` and creates every other entry's
// control inside its parent, in table order; a picture box whose entry names
// a stored image gets that image as its picture (std::runtime_error if it
// does not decode). Then chains the Tab order by
// ascending tab index, keeps labels beneath the other controls of their
// parent (a label is drawn on its parent, under windowed controls), and puts
// the focus on the first control in Tab order that can take it. Raises no
// control event.
BuiltControls buildFromLayout(toolkit::ToolWindow& window, std::span<const LayoutEntry> table);

}  // namespace viewer
