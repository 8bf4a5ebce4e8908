/*
 * Fills its area with backColour_ and reports to the ToolWindow holding it, which moves the focus.
 * It reports a hide that took the focus with it and a show that took effect; in any other window
 * it reports nothing.
 */
#include "panel.h"

#include "tool_window.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

Panel::Panel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    backColour_ = palette().color(QPalette::Window);
}

void Panel::setBackColour(const QColor& colour)
{
    backColour_ = colour;
    update();
}

void Panel::setVisible(bool visible)
{
    // The control that has the focus, or will have it when the window is
    // next active.
    QWidget* focus = window()->focusWidget();
    // Worked out before the hide, while the panel still counts as visible.
    const bool takesFocus = !visible && isVisible() && focus && isAncestorOf(focus);
    const bool shows = visible && !isVisible();
    QWidget::setVisible(visible);
    auto* toolWindow = qobject_cast<ToolWindow*>(window());
    if (!toolWindow)
        return;
    if (takesFocus)
        toolWindow->panelHidWithFocus(focus);
    else if (shows && isVisible())
        toolWindow->panelShown();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), backColour_);
}

}  // namespace toolkit
