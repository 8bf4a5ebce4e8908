// Shared set-up for the window tests: a fresh Form1, shown and active, with
// every handler call and every end-of-program request recorded.
#pragma once

#include "form1.h"
#include "toolkit/program_end.h"
#include "toolkit/toolkit_setup.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace windowtest {

inline std::vector<std::string>& handlerCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline int& endProgramCalls()
{
    static int calls = 0;
    return calls;
}

inline int countCalls(const std::string& handler)
{
    int n = 0;
    for (const std::string& call : handlerCalls())
        n += call == handler;
    return n;
}

// Told each handler's name as it starts, after it is recorded.
inline std::function<void(std::string_view)>& handlerObserver()
{
    static std::function<void(std::string_view)> observer;
    return observer;
}

// Sets a handler observer for the life of a scope.
class ObserveHandlers {
public:
    explicit ObserveHandlers(std::function<void(std::string_view)> observer) { handlerObserver() = std::move(observer); }
    ~ObserveHandlers() { handlerObserver() = nullptr; }
    ObserveHandlers(const ObserveHandlers&) = delete;
    ObserveHandlers& operator=(const ObserveHandlers&) = delete;
};

// Call once per test binary, after the QApplication exists.
inline void setUpOnce()
{
    toolkit::setUpToolkit();
    viewer::Form1::handlerWatcher = [](std::string_view handler) {
        handlerCalls().emplace_back(handler);
        if (handlerObserver())
            handlerObserver()(handler);
    };
    toolkit::replaceEndProgramForTesting([] { ++endProgramCalls(); });
}

inline void resetRecords()
{
    handlerCalls().clear();
    endProgramCalls() = 0;
}

// Builds and shows a Form1; records start empty before it is built.
inline std::unique_ptr<viewer::Form1> openForm()
{
    resetRecords();
    auto form = std::make_unique<viewer::Form1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

// Clicks `target` at `pos` (its own coordinates) after checking that it is
// the control the window has at that place, so a click really lands on it.
inline bool clickWhereShown(QWidget& window, QWidget* target, QPoint pos)
{
    const QPoint inWindow = target->mapTo(&window, pos);
    QWidget* under = window.childAt(inWindow);
    if (!under)
        under = &window;
    if (under != target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);
    return true;
}

inline int barValue(const QScrollBar* bar) { return static_cast<const QAbstractSlider*>(bar)->value(); }

// The style's places of the scroll bar's parts (arrows, track, thumb).
inline QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = barValue(bar);
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

}  // namespace windowtest
