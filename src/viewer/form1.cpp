/*
 * Form1's constructor builds its controls from kFormLayout, fetches each named control and checks
 * its class, fills the Picture2 control array from the layout's "Picture2" entries, then binds
 * each kEventBindings entry to the member handler it names. The two button handlers hide Frame2,
 * set HScroll1 to 34 or 0 and show Frame1. The two slider handlers copy the Picture2 entry at the
 * slider's value into Picture1. Each handler first reports its name through watch(). A control of
 * another class, or a binding to an event the control lacks, throws std::logic_error from the
 * constructor.
 */
#include "form1.h"

#include "layout_builder.h"
#include "layout_table.h"
#include "toolkit/program_end.h"

#include <QIcon>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

// Calls the static watcher only when one has been set; with it empty, a handler does nothing
// beyond its own work.
void watch(std::string_view handler)
{
    if (Form1::handlerWatcher)
        Form1::handlerWatcher(handler);
}

// qobject_cast gives null when the layout built a control of another class, so the mismatch
// becomes a logic_error that names the control rather than a null field.
template <class Control>
Control* named(const BuiltControls& built, std::string_view name)
{
    auto* control = qobject_cast<Control*>(built.byName.at(name));
    if (!control)
        throw std::logic_error("layout: control of another kind: " + std::string(name));
    return control;
}

}  // namespace

Form1::Form1()
{
    const BuiltControls built = buildFromLayout(*this, kFormLayout);
    Frame1 = named<toolkit::Panel>(built, "Frame1");
    Frame2 = named<toolkit::Panel>(built, "Frame2");
    Command1 = named<toolkit::PushButton>(built, "Command1");
    Command2 = named<toolkit::PushButton>(built, "Command2");
    Label1 = named<toolkit::Label>(built, "Label1");
    Label2 = named<toolkit::Label>(built, "Label2");
    Label3 = named<toolkit::Label>(built, "Label3");
    Label4 = named<toolkit::Label>(built, "Label4");
    Label5 = named<toolkit::Label>(built, "Label5");
    Label6 = named<toolkit::Label>(built, "Label6");
    Label7 = named<toolkit::Label>(built, "Label7");
    HScroll1 = named<toolkit::HScrollBar>(built, "HScroll1");
    Picture1 = named<toolkit::PictureBox>(built, "Picture1");
    // Each member is added under its own layout index, so a slider value indexes Picture2
    // directly; the button handlers use the values 34 and 0.
    for (const auto& [index, control] : built.arrays.at("Picture2"))
        Picture2.add(index, qobject_cast<toolkit::PictureBox*>(control));

    setWindowIcon(QIcon(QStringLiteral(":/quenvirel/quenvirel.ico")));

    for (const EventBinding& binding : kEventBindings) {
        const auto handler = binding.handler;
        // The lambda captures this and the member-function pointer by value, so the connection
        // calls the bound handler on this Form1 with no further table lookup.
        const auto connection = toolkit::bindEvent(built.byName.at(binding.control), binding.event, this,
                                                   [this, handler] { (this->*handler)(); });
        // A null connection means the control has no event of that kind; construction stops rather
        // than leaving the handler unbound.
        if (!connection)
            throw std::logic_error("event binding: no such event on " + std::string(binding.control));
    }
}

void Form1::Command1_Click()
{
    watch("Command1_Click");
    // Frame2 is hidden before the slider moves and Frame1 shown after it; Command2_Click follows
    // the same order with the slider at 0.
    Frame2->setVisible(false);
    HScroll1->setValue(34);
    Frame1->setVisible(true);
}

void Form1::Command2_Click()
{
    watch("Command2_Click");
    Frame2->setVisible(false);
    HScroll1->setValue(0);
    Frame1->setVisible(true);
}

// Both slider handlers hand the holder's own picture to Picture1: the holder
// keeps it, and Picture1 shares it without a copy.
void Form1::HScroll1_Change()
{
    watch("HScroll1_Change");
    // The slider value is narrowed to the int16 index type of the control array; both slider
    // handlers share this lookup.
    const auto index = std::int16_t(HScroll1->value());
    Picture1->setPicture(Picture2[index].picture());
}

void Form1::HScroll1_Scroll()
{
    watch("HScroll1_Scroll");
    const auto index = std::int16_t(HScroll1->value());
    Picture1->setPicture(Picture2[index].picture());
}

void Form1::Label2_Click()
{
    watch("Label2_Click");
    toolkit::endProgram();
}

}  // namespace viewer
