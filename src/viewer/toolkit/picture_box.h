// A picture box: shows its picture at its top-left corner (inside its border,
// if it has one), can size itself to the picture and takes the keyboard focus.
// The picture is held as a QPixmap, so handing it from one box to another
// shares the same pixel data (implicit sharing) and copies nothing. It paints
// every pixel of itself (picture, border, background where the picture does
// not reach), so a new picture replaces the old one directly, with no erase
// in between; when it shrinks, its parent repaints what it uncovers.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace toolkit {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Border { None, Default };

    explicit PictureBox(QWidget* parent = nullptr);

    // A null pixmap leaves the box without a picture and keeps its size.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    void setBorder(Border border);
    Border border() const { return border_; }
    int borderWidth() const { return border_ == Border::Default ? kDefaultBorderWidth : 0; }

    void setSizesItself(bool sizesItself);
    bool sizesItself() const { return sizesItself_; }

    static constexpr int kDefaultBorderWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();

    QPixmap picture_;
    Border border_ = Border::None;
    bool sizesItself_ = false;
};

}  // namespace toolkit
