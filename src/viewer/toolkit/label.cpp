/*
 * Paints the caption word-wrapped from the top-left in the WindowText colour, starting where
 * captionRect() puts its line box. A left press followed by a left release inside the label
 * becomes clicked().
 */
#include "label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace toolkit {

Label::Label(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setTransparent(false);
}

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Label::setTextColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void Label::setTransparent(bool transparent)
{
    transparent_ = transparent;
    setAutoFillBackground(!transparent);
    update();
}

QRect Label::captionRect() const
{
    const QFontMetrics metrics(font());
    QRect line = metrics.boundingRect(rect(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), caption_);
    // Example: a 14 px line box in a 12 px label gets its top moved to -2, so only the space above
    // the letters is cut.
    if (line.height() > height())
        line.moveTop(height() - line.height());
    return line;
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect line = captionRect();
    painter.drawText(QRect(line.left(), line.top(), width(), height() - line.top()),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), caption_);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the test, so a release outside still ends the press; a release with no press
    // before it raises nothing.
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace toolkit
