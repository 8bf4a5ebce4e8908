/*
 * Wraps a QScrollBar whose stored value is the shown value times sign_. The bar's own valueChanged
 * becomes scroll() while the thumb is held and change() otherwise, and setSettings() mutes that
 * path through applyingSettings_. A drag's release raises change() only if the value differs from
 * where the drag began.
 */
#include "hscroll_bar.h"

#include <QKeyEvent>

#include <algorithm>

namespace toolkit {

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The bar's own "Scroll here / Left edge / ..." menu would be a second
    // window; the time slider has none.
    setContextMenuPolicy(Qt::NoContextMenu);
    setTracking(true);

    connect(this, &QAbstractSlider::valueChanged, this, &HScrollBar::onBarValueChanged);
    // Recorded at the press so the release can tell whether the drag moved the value at all.
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { dragStartValue_ = value(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (value() != dragStartValue_)
            emit change();
    });
}

void HScrollBar::setSettings(int leftEndValue, int rightEndValue, int smallStep, int largeStep, int value)
{
    applyingSettings_ = true;
    leftEnd_ = leftEndValue;
    rightEnd_ = rightEndValue;
    // Example: left 34 and right 0 give sign_ -1, so the bar's range is -34..0 and its minimum, at
    // the left, reads back as 34.
    sign_ = leftEndValue > rightEndValue ? -1 : 1;
    setRange(toBar(leftEndValue), toBar(rightEndValue));
    setSingleStep(smallStep);
    setPageStep(largeStep);
    QScrollBar::setValue(toBar(value));
    applyingSettings_ = false;
}

void HScrollBar::setValue(int value)
{
    const int low = std::min(leftEnd_, rightEnd_);
    const int high = std::max(leftEnd_, rightEnd_);
    value = std::clamp(value, low, high);
    // An unchanged value raises no valueChanged, so change() is raised here directly.
    if (value == this->value()) {
        emit change();
        return;
    }
    QScrollBar::setValue(toBar(value));  // raises change() through valueChanged
}

void HScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: event->ignore(); return;
    }
    triggerAction(action);
    event->accept();
}

void HScrollBar::onBarValueChanged()
{
    if (applyingSettings_)
        return;
    if (isSliderDown())
        emit scroll();
    else
        emit change();
}

}  // namespace toolkit
