#include "panel.h"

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

void Panel::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), backColour_);
}

}  // namespace toolkit
