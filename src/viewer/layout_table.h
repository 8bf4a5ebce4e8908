// The window layout: one constant entry per control, in the order in which
// the window creates them, each panel's children right after the panel.
// Units as stored: twips, 0x00BBGGRR colours, font sizes in ten-thousandths
// of a point. Fields an entry leaves out take the toolkit's default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace viewer {

enum class ControlKind : std::uint8_t { Window, Panel, PushButton, Label, PictureBox, HScrollBar };

enum class Border : std::uint8_t { KindDefault, None };

enum class WindowFrame : std::uint8_t { FixedToolWindow };

enum class Placement : std::uint8_t { WindowManager };

struct FontSetting {
    std::string_view face{};
    std::int32_t size = 0;  // ten-thousandths of a point
    std::int16_t weight = 400;
    std::int16_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

struct ScrollSetting {
    std::int16_t minimum = 0;  // value at the left end
    std::int16_t maximum = 0;  // value at the right end
    std::int16_t smallStep = 1;
    std::int16_t largeStep = 1;
    std::int16_t value = 0;
};

struct WindowSetting {
    std::int32_t clientLeft = 0, clientTop = 0, clientWidth = 0, clientHeight = 0;  // twips
    WindowFrame frame = WindowFrame::FixedToolWindow;
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool showInTaskBar = false;
    Placement placement = Placement::WindowManager;
};

struct LayoutEntry {
    ControlKind kind = ControlKind::Window;
    std::string_view name{};
    std::int16_t index = -1;     // place in its control array; -1 for a single control
    std::string_view parent{};   // empty: the window
    std::int16_t left = 0, top = 0, width = 0, height = 0;  // twips, in the parent's client area
    std::string_view caption{};
    std::optional<std::uint32_t> textColour{};
    std::optional<std::uint32_t> backColour{};
    std::optional<FontSetting> font{};
    bool shown = true;
    bool transparent = false;
    Border border = Border::KindDefault;
    bool sizesItself = false;
    // A picture box's picture: the name of the stored image (picture wrapper
    // + bitmap file) built into the program; empty for none.
    std::string_view picture{};
    std::int16_t tabIndex = -1;  // -1: the window, which has none
    std::optional<ScrollSetting> scroll{};
    std::optional<WindowSetting> window{};
};

inline constexpr std::size_t kFormLayoutSize = 49;

extern const std::array<LayoutEntry, kFormLayoutSize> kFormLayout;

}  // namespace viewer
