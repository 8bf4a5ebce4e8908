/*
 * Turns a constant layout table into Qt widgets inside a tool window in one pass, then sets Tab
 * order, label stacking and initial focus. buildFromLayout applies the window entry with
 * applyWindow and makes each other control with createControl, under a parent found among the
 * single controls made so far. It converts twips to pixels, sets fonts and stored pictures, and
 * files each control by name or into its control array. Table order matters, because a parent's
 * entry must come before its children's.
 */
#include "layout_builder.h"

#include "stored_picture.h"

#include "toolkit/hscroll_bar.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/picture_box.h"
#include "toolkit/push_button.h"
#include "toolkit/tool_window.h"
#include "toolkit/units.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

using toolkit::colourFromBgr;
using toolkit::twipsToPixels;

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// E.g. an entry Picture2 with index 5 gives Picture2(5); a single control's index of -1 adds
// nothing.
std::string controlName(const LayoutEntry& entry)
{
    std::string name(entry.name);
    if (entry.index >= 0)
        name += "(" + std::to_string(entry.index) + ")";
    return name;
}

// A picture box gets its picture once, here, from the stored image its entry
// names. A stored image that does not decode is a fault of the build: the
// window is not built.
void givePicture(const LayoutEntry& entry, toolkit::PictureBox& box)
{
    try {
        box.setPicture(pictureFromStoredImage(builtInStoredImage(entry.picture)));
    } catch (const std::exception& e) {
        // The rethrown message names both the control and the image, then appends the decoder's
        // own text, e.g. layout: Picture2(5): picture :/reconstructions/05.pic: and the reason.
        throw std::runtime_error("layout: " + controlName(entry) + ": picture " + std::string(entry.picture) +
                                 ": " + e.what());
    }
}

// The character set has no counterpart in Qt; every stored font has the
// ANSI set, which the stand-in face covers.
QFont fontFrom(const FontSetting& setting)
{
    QFont font(text(setting.face));
    // The stored size, e.g. 240000 ten-thousandths of a point, is turned into a pixel size by the
    // toolkit rather than set as a point size.
    font.setPixelSize(toolkit::fontSizeToPixels(setting.size));
    font.setWeight(QFont::Weight(setting.weight));
    font.setItalic(setting.italic);
    font.setUnderline(setting.underline);
    font.setStrikeOut(setting.strikeout);
    return font;
}

QWidget* createControl(const LayoutEntry& entry, QWidget* parent)
{
    // Only control kinds are built here; the window entry and any value outside the enum reach the
    // logic_error below.
    switch (entry.kind) {
    case ControlKind::Panel: {
        auto* panel = new toolkit::Panel(parent);
        panel->setCaption(text(entry.caption));
        if (entry.backColour)
            panel->setBackColour(colourFromBgr(*entry.backColour));
        return panel;
    }
    case ControlKind::PushButton: {
        auto* button = new toolkit::PushButton(parent);
        button->setText(text(entry.caption));
        return button;
    }
    case ControlKind::Label: {
        auto* label = new toolkit::Label(parent);
        label->setCaption(text(entry.caption));
        label->setTransparent(entry.transparent);
        if (entry.textColour)
            label->setTextColour(colourFromBgr(*entry.textColour));
        // A label that sizes itself is stored with the size its caption took.
        return label;
    }
    case ControlKind::PictureBox: {
        auto* box = new toolkit::PictureBox(parent);
        box->setBorder(entry.border == Border::None ? toolkit::PictureBox::Border::None
                                                    : toolkit::PictureBox::Border::Default);
        return box;
    }
    case ControlKind::HScrollBar: {
        auto* bar = new toolkit::HScrollBar(parent);
        if (entry.scroll) {
            const ScrollSetting& s = *entry.scroll;
            bar->setSettings(s.minimum, s.maximum, s.smallStep, s.largeStep, s.value);
        }
        return bar;
    }
    case ControlKind::Window:
        break;
    }
    throw std::logic_error("layout: a window entry cannot be a control");
}

void applyWindow(const LayoutEntry& entry, toolkit::ToolWindow& window)
{
    // value() throws std::bad_optional_access if a window entry lacks its settings. The check
    // below refuses any setting a tool window cannot show, rather than silently ignoring it.
    const WindowSetting& w = entry.window.value();
    // ToolWindow is the one kind of window the toolkit has.
    if (w.frame != WindowFrame::FixedToolWindow || w.minimiseBox || w.maximiseBox || w.showInTaskBar ||
        w.placement != Placement::WindowManager)
        throw std::logic_error("layout: window settings that a tool window does not have");
    window.setObjectName(text(entry.name));
    window.setCaption(text(entry.caption));
    if (entry.backColour)
        window.setBackColour(colourFromBgr(*entry.backColour));
    window.setClientSize(QSize(twipsToPixels(w.clientWidth), twipsToPixels(w.clientHeight)));
}

}  // namespace

BuiltControls buildFromLayout(toolkit::ToolWindow& window, std::span<const LayoutEntry> table)
{
    BuiltControls built;
    std::vector<std::pair<std::int16_t, QWidget*>> tabOrder;
    std::vector<QWidget*> labels;

    for (const LayoutEntry& entry : table) {
        if (entry.kind == ControlKind::Window) {
            applyWindow(entry, window);
            continue;
        }
        QWidget* parent = &window;
        if (!entry.parent.empty()) {
            // Only single controls are looked up, so a control array cannot be a parent, and the
            // parent's entry must come earlier in the table.
            const auto found = built.byName.find(entry.parent);
            if (found == built.byName.end())
                throw std::logic_error("layout: parent not yet created: " + std::string(entry.parent));
            parent = found->second;
        }

        QWidget* control = createControl(entry, parent);
        control->setObjectName(text(entry.name));
        // Twips become pixels edge by edge; the table's static_assert keeps each value a multiple
        // of 15 twips.
        control->setGeometry(twipsToPixels(entry.left), twipsToPixels(entry.top), twipsToPixels(entry.width),
                             twipsToPixels(entry.height));
        if (entry.font)
            control->setFont(fontFrom(*entry.font));
        if (entry.kind == ControlKind::PictureBox) {
            // createControl made a toolkit::PictureBox for this kind, so the static_cast matches.
            auto* box = static_cast<toolkit::PictureBox*>(control);
            box->setSizesItself(entry.sizesItself);
            if (!entry.picture.empty())
                givePicture(entry, *box);
        } else if (!entry.picture.empty()) {
            throw std::logic_error("layout: a picture on a control that is no picture box: " + controlName(entry));
        }
        if (!entry.shown)
            control->setVisible(false);

        // Array members are stored in table order, not index order, each paired with its index;
        // the index is also kept as a Qt property on the widget.
        if (entry.index >= 0) {
            control->setProperty("index", int(entry.index));
            built.arrays[entry.name].emplace_back(entry.index, control);
        } else {
            // Keys view the entry's name, so they stay valid only while the table's names do.
            built.byName.emplace(entry.name, control);
        }
        tabOrder.emplace_back(entry.tabIndex, control);
        if (entry.kind == ControlKind::Label)
            labels.push_back(control);
    }

    // stable_sort keeps table order among equal tab indices; the window's -1 never enters this
    // list, because window entries skip ahead before reaching it.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    // lower() sends a widget to the bottom of its parent's stack, so walking backwards leaves the
    // first label of each parent lowest.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        (*it)->lower();

    for (const auto& [tabIndex, control] : tabOrder) {
        // isVisibleTo skips controls that are hidden themselves or that sit inside a hidden panel
        // such as Frame1.
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(&window)) {
            control->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return built;
}

}  // namespace viewer
