// A horizontal scroll bar whose left-end value may be greater than its
// right-end value (34 at the left, 0 at the right for the time slider).
//
// Events:
//  - change(): the value has changed, by an arrow, a click in the track, a key
//    while it has the focus, the release of a drag that ended elsewhere than
//    it began, or setValue(). setValue() raises it even when the value stays.
//  - scroll(): the thumb is being dragged and the value under it has moved;
//    value() read inside it is the value under the thumb. The last scroll()
//    of a drag comes at the value where the thumb comes to rest.
//
// Underneath is a QScrollBar whose own range runs from left to right as
// usual; when the left end holds the greater value, its values are the
// negated ones, so the right arrow, a click right of the thumb and the Right
// key all move towards the right-end value.
//
// Keys, while it has the focus, move the thumb the way they point:
// Left/Up one small step and Page Up one large step towards the left end,
// Right/Down and Page Down towards the right end, Home and End to the ends.
#pragma once

#include <QScrollBar>

namespace toolkit {

class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent = nullptr);

    // Stored settings, applied without raising any event.
    void setSettings(int leftEndValue, int rightEndValue, int smallStep, int largeStep, int value);

    int leftEndValue() const { return leftEnd_; }
    int rightEndValue() const { return rightEnd_; }
    int smallStep() const { return singleStep(); }
    int largeStep() const { return pageStep(); }

    int value() const { return fromBar(QScrollBar::value()); }
    // Clamped to the range; raises change().
    void setValue(int value);

signals:
    void change();
    void scroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int toBar(int value) const { return sign_ * value; }
    int fromBar(int barValue) const { return sign_ * barValue; }
    void onBarValueChanged();

    int leftEnd_ = 0;
    int rightEnd_ = 100;
    int sign_ = 1;
    int dragStartValue_ = 0;
    bool applyingSettings_ = false;
};

}  // namespace toolkit
