#include "push_button.h"

namespace toolkit {

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    // Neither the default nor the cancel button of its window.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

}  // namespace toolkit
