#include "push_button.h"

#include <QKeyEvent>

namespace toolkit {

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    // Neither the default nor the cancel button of its window.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace toolkit
