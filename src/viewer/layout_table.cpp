/*
 * Defines the window's layout as one constant 49-entry table that buildFromLayout walks in order.
 * It holds the window, then the 35 picture boxes of the Picture2 array, each naming a stored
 * image. Then come the start panel Frame2 with two buttons and a label, and the viewer panel
 * Frame1 with a scroll bar, a picture box and six labels. Each panel precedes its children, since
 * the builder finds parents only among controls already made. Frame1 starts hidden. Its scroll bar
 * runs from 34 at the left end to 0 at the right and starts at 34, the same 35 values as the
 * Picture2 indices.
 */
#include "layout_table.h"

#include <algorithm>

namespace viewer {

namespace {

// Used by Label1 on the start panel. Its size of 240000 ten-thousandths of a point is 24 points,
// which the builder hands to the toolkit to convert to pixels; weight 400 is the normal weight.
// The three fonts share one face and charset 0, so they differ only in size and weight. Being
// constexpr, they can be copied into the constexpr table's optional font fields.
constexpr FontSetting kCaptionFont{.face = "MS Sans Serif", .size = 240000, .weight = 400, .charset = 0};
// Same size as the caption font but weight 700, the bold weight; used by both Command1 and
// Command2. Their panel Frame2 has back colour 0x0000C0C0, which in the stored 0x00BBGGRR form is
// red and green 0xC0 with no blue.
constexpr FontSetting kButtonFont{.face = "MS Sans Serif", .size = 240000, .weight = 700, .charset = 0};
// The scale font, 135000 ten-thousandths of a point or 13.5 points, is used by the five labels
// Label3 to Label7, whose captions run from -170 to 0 beneath the scroll bar. Label2 has no font
// setting and takes the toolkit's default, with text colour 0x00C0C0C0, 0xC0 in each channel.
constexpr FontSetting kScaleFont{.face = "MS Sans Serif", .size = 135000, .weight = 400, .charset = 0};

}  // namespace

// Entry order is creation order, while tab indices form a separate order, 0 to 47 with each used
// once, so the builder's sort alone decides Tab order. The order is Frame1 0, Picture1 1, HScroll1
// 2, Frame2 3, Label1 4, Command1 5, Command2 6, Picture2(0) to Picture2(34) 7 to 41, and Label2
// to Label7 42 to 47. The client area is 11520 by 6690 twips, or 768 by 446 pixels. The Picture2
// boxes sit at tops from 6780 to 8190, all past that height, and they overlap, since their lefts
// lie closer together than their 2565-twip width.
constexpr std::array<LayoutEntry, kFormLayoutSize> kFormLayout = {{
    {.kind = ControlKind::Window,
     .name = "Form1",
     .caption = "Morvantile . Quenvirel",
     .backColour = 0x00FFFFFF,
     .window = WindowSetting{.clientLeft = 45,
                             .clientTop = 285,
                             .clientWidth = 11520,
                             .clientHeight = 6690,
                             .frame = WindowFrame::FixedToolWindow,
                             .minimiseBox = false,
                             .maximiseBox = false,
                             .showInTaskBar = false,
                             .placement = Placement::WindowManager}},

    // The image store, from index 34 down to 0, below the visible client area,
    // each holder with the stored image of its index.
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 34, .left = 8700, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/34.pic", .tabIndex = 41},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 33, .left = 8115, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/33.pic", .tabIndex = 40},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 32, .left = 7515, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/32.pic", .tabIndex = 39},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 31, .left = 6855, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/31.pic", .tabIndex = 38},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 30, .left = 6000, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/30.pic", .tabIndex = 37},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 29, .left = 5640, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/29.pic", .tabIndex = 36},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 28, .left = 5280, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/28.pic", .tabIndex = 35},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 27, .left = 4845, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/27.pic", .tabIndex = 34},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 26, .left = 4410, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/26.pic", .tabIndex = 33},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 25, .left = 3810, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/25.pic", .tabIndex = 32},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 24, .left = 3195, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/24.pic", .tabIndex = 31},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 23, .left = 2520, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/23.pic", .tabIndex = 30},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 22, .left = 1860, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/22.pic", .tabIndex = 29},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 21, .left = 1230, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/21.pic", .tabIndex = 28},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 20, .left = 930, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/20.pic", .tabIndex = 27},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 19, .left = 630, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/19.pic", .tabIndex = 26},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 18, .left = 105, .top = 8190, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/18.pic", .tabIndex = 25},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 17, .left = 7875, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/17.pic", .tabIndex = 24},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 16, .left = 7365, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/16.pic", .tabIndex = 23},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 15, .left = 6945, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/15.pic", .tabIndex = 22},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 14, .left = 6330, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/14.pic", .tabIndex = 21},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 13, .left = 5940, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/13.pic", .tabIndex = 20},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 12, .left = 5640, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/12.pic", .tabIndex = 19},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 11, .left = 5280, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/11.pic", .tabIndex = 18},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 10, .left = 4935, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/10.pic", .tabIndex = 17},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 9, .left = 4710, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/09.pic", .tabIndex = 16},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 8, .left = 4335, .top = 6780, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/08.pic", .tabIndex = 15},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 7, .left = 3795, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/07.pic", .tabIndex = 14},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 6, .left = 3180, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/06.pic", .tabIndex = 13},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 5, .left = 2565, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/05.pic", .tabIndex = 12},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 4, .left = 1740, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/04.pic", .tabIndex = 11},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 3, .left = 1140, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/03.pic", .tabIndex = 10},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 2, .left = 810, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/02.pic", .tabIndex = 9},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 1, .left = 495, .top = 6795, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/01.pic", .tabIndex = 8},
    {.kind = ControlKind::PictureBox, .name = "Picture2", .index = 0, .left = 90, .top = 6810, .width = 2565, .height = 1320, .border = Border::KindDefault, .picture = ":/reconstructions/00.pic", .tabIndex = 7},

    // The start panel.
    {.kind = ControlKind::Panel, .name = "Frame2", .left = 2925, .top = 1755, .width = 5925, .height = 1950,
     .backColour = 0x0000C0C0, .border = Border::None, .tabIndex = 3},
    {.kind = ControlKind::PushButton, .name = "Command2", .parent = "Frame2", .left = 2955, .top = 930, .width = 2490,
     .height = 690, .caption = "...0 Ma", .font = kButtonFont, .tabIndex = 6},
    {.kind = ControlKind::PushButton, .name = "Command1", .parent = "Frame2", .left = 330, .top = 930, .width = 2490,
     .height = 690, .caption = "...170 Ma", .font = kButtonFont, .tabIndex = 5},
    {.kind = ControlKind::Label, .name = "Label1", .parent = "Frame2", .left = 675, .top = 315, .width = 4755,
     .height = 525, .caption = "Commencer il y a...", .font = kCaptionFont, .transparent = true, .sizesItself = false,
     .tabIndex = 4},

    // The viewer panel.
    {.kind = ControlKind::Panel, .name = "Frame1", .left = 45, .top = 30, .width = 11430, .height = 6615,
     .caption = "Frame1", .backColour = 0x00FFFFFF, .shown = false, .border = Border::None, .tabIndex = 0},
    {.kind = ControlKind::HScrollBar, .name = "HScroll1", .parent = "Frame1", .left = 60, .top = 5910, .width = 11220,
     .height = 420, .tabIndex = 2,
     .scroll = ScrollSetting{.minimum = 34, .maximum = 0, .smallStep = 1, .largeStep = 5, .value = 34}},
    {.kind = ControlKind::PictureBox, .name = "Picture1", .parent = "Frame1", .left = 75, .top = 15, .width = 11250,
     .height = 5865, .border = Border::None, .sizesItself = true, .tabIndex = 1},
    {.kind = ControlKind::Label, .name = "Label7", .parent = "Frame1", .left = 10245, .top = 6300, .width = 150,
     .height = 360, .caption = "0", .font = kScaleFont, .transparent = true, .sizesItself = true, .tabIndex = 47},
    {.kind = ControlKind::Label, .name = "Label6", .parent = "Frame1", .left = 7320, .top = 6300, .width = 390,
     .height = 360, .caption = "-50", .font = kScaleFont, .transparent = true, .sizesItself = true, .tabIndex = 46},
    {.kind = ControlKind::Label, .name = "Label5", .parent = "Frame1", .left = 4470, .top = 6300, .width = 540,
     .height = 360, .caption = "-100", .font = kScaleFont, .transparent = true, .sizesItself = true, .tabIndex = 45},
    {.kind = ControlKind::Label, .name = "Label4", .parent = "Frame1", .left = 1935, .top = 6300, .width = 540,
     .height = 360, .caption = "-150", .font = kScaleFont, .transparent = true, .sizesItself = true, .tabIndex = 44},
    {.kind = ControlKind::Label, .name = "Label3", .parent = "Frame1", .left = 600, .top = 6300, .width = 540,
     .height = 360, .caption = "-170", .font = kScaleFont, .transparent = true, .sizesItself = true, .tabIndex = 43},
    {.kind = ControlKind::Label, .name = "Label2", .parent = "Frame1", .left = 10755, .top = 6405, .width = 645,
     .height = 195, .caption = "tazvern", .textColour = 0x00C0C0C0, .transparent = true, .sizesItself = false,
     .tabIndex = 42},
}};

// Every rectangle lands on whole pixels at 15 twips to the pixel.
static_assert(std::all_of(kFormLayout.begin(), kFormLayout.end(), [](const LayoutEntry& e) {
    // Evaluated at compile time over all 49 entries, so an entry whose left, top, width or height
    // is not a multiple of 15 stops the build instead of being rounded at run time. E.g.
    // Picture2(8)'s top of 6780 is 452 pixels, and the boxes' 2565 by 1320 twips are 171 by 88
    // pixels. The window's client size sits in its WindowSetting, not in these fields, so it is
    // not checked here, though 11520 and 6690 are multiples of 15 as well. The window entry's own
    // rectangle is all zeros and passes.
    return e.left % 15 == 0 && e.top % 15 == 0 && e.width % 15 == 0 && e.height % 15 == 0;
}));

}  // namespace viewer
