// A caption on its parent. With a transparent background it draws only its
// text and the parent shows through. Never takes the keyboard focus. A press
// and release of the left button inside it raise clicked().
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace toolkit {

class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }

    void setTextColour(const QColor& colour);
    void setTransparent(bool transparent);
    bool isTransparent() const { return transparent_; }

    // The line box of the caption as drawn: left-aligned, its top at the
    // label's top; a line box taller than the label is lifted until its
    // bottom (the descenders) is inside, so only the empty space above the
    // tallest letters is cut.
    QRect captionRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    bool transparent_ = false;
    bool pressed_ = false;
};

}  // namespace toolkit
