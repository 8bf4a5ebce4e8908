// The program's one window: built from its layout table, with its five
// handlers bound by the event binding table below and nothing else bound.
#pragma once

#include "toolkit/control_array.h"
#include "toolkit/control_event.h"
#include "toolkit/hscroll_bar.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/picture_box.h"
#include "toolkit/push_button.h"
#include "toolkit/tool_window.h"

#include <array>
#include <functional>
#include <string_view>

namespace viewer {

class Form1 : public toolkit::ToolWindow {
    Q_OBJECT
public:
    Form1();

    toolkit::Panel* Frame1 = nullptr;
    toolkit::Panel* Frame2 = nullptr;
    toolkit::PushButton* Command1 = nullptr;
    toolkit::PushButton* Command2 = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Label* Label4 = nullptr;
    toolkit::Label* Label5 = nullptr;
    toolkit::Label* Label6 = nullptr;
    toolkit::Label* Label7 = nullptr;
    toolkit::HScrollBar* HScroll1 = nullptr;
    toolkit::PictureBox* Picture1 = nullptr;
    toolkit::ControlArray<toolkit::PictureBox> Picture2;

    void Command1_Click();
    void Command2_Click();
    void HScroll1_Change();
    void HScroll1_Scroll();
    void Label2_Click();

    // Told the handler's name as each handler starts. Empty in the program;
    // tests set it to see which handlers run.
    static inline std::function<void(std::string_view handler)> handlerWatcher;
};

struct EventBinding {
    std::string_view control;
    toolkit::Event event;
    void (Form1::*handler)();
};

inline constexpr std::array<EventBinding, 5> kEventBindings = {{
    {"Command1", toolkit::Event::Click, &Form1::Command1_Click},
    {"Command2", toolkit::Event::Click, &Form1::Command2_Click},
    {"HScroll1", toolkit::Event::Change, &Form1::HScroll1_Change},
    {"HScroll1", toolkit::Event::Scroll, &Form1::HScroll1_Scroll},
    {"Label2", toolkit::Event::Click, &Form1::Label2_Click},
}};

}  // namespace viewer
