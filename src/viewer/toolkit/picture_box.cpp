#include "picture_box.h"

#include <QPainter>
#include <qdrawutil.h>

namespace toolkit {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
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
    const QSize size = picture_.deviceIndependentSize().toSize();
    resize(size.width() + frame, size.height() + frame);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int b = borderWidth();
    if (b > 0)
        qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, b);
    if (!picture_.isNull()) {
        painter.setClipRect(rect().adjusted(b, b, -b, -b));
        painter.drawPixmap(b, b, picture_);
    }
}

}  // namespace toolkit
