/*
 * Holds a pixmap, a border kind and a sizing flag. Each setter refits the box through
 * fitToPicture() when it sizes itself. paintEvent() draws the border, then the clipped picture,
 * then fills what remains of the damaged region.
 */
#include "picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <qdrawutil.h>

namespace toolkit {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() covers every pixel itself: a new picture is drawn straight
    // over the old one, with no erase to the background in between.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    fitToPicture();
    update();
}

void PictureBox::setBorder(Border border)
{
    border_ = border;
    fitToPicture();
    update();
}

void PictureBox::setSizesItself(bool sizesItself)
{
    sizesItself_ = sizesItself;
    fitToPicture();
}

void PictureBox::fitToPicture()
{
    if (!sizesItself_ || picture_.isNull())
        return;
    const int frame = 2 * borderWidth();
    // The device-independent size keeps a high-DPI pixmap at its logical size; a 100x50 picture
    // with the default border gives a 104x54 box.
    const QSize size = picture_.deviceIndependentSize().toSize();
    resize(size.width() + frame, size.height() + frame);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int b = borderWidth();
    if (b > 0)
        qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, b);
    const QRect inside = rect().adjusted(b, b, -b, -b);
    QRegion background = QRegion(inside) & event->region();
    if (!picture_.isNull()) {
        const QRect shown = QRect(QPoint(b, b), picture_.deviceIndependentSize().toSize()) & inside;
        // The source rectangle is in device pixels, so the logical size is scaled by the pixmap's
        // ratio.
        painter.drawPixmap(shown.topLeft(), picture_, QRect(QPoint(0, 0), shown.size() * picture_.devicePixelRatio()));
        background -= shown;
    }
    for (const QRect& r : background)
        painter.fillRect(r, palette().brush(backgroundRole()));
}

}  // namespace toolkit
