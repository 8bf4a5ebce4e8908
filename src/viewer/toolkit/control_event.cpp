/*
 * Maps each Event to the signal of the control kind that raises it. Each kind is tried with
 * qobject_cast and the first match is connected; any other pairing falls through to an invalid
 * connection.
 */
#include "control_event.h"

#include "hscroll_bar.h"
#include "label.h"
#include "push_button.h"

namespace toolkit {

QMetaObject::Connection bindEvent(QWidget* control, Event event, QObject* context, std::function<void()> handler)
{
    switch (event) {
    case Event::Click:
        if (auto* button = qobject_cast<PushButton*>(control))
            return QObject::connect(button, &QAbstractButton::clicked, context, [handler] { handler(); });
        if (auto* label = qobject_cast<Label*>(control))
            return QObject::connect(label, &Label::clicked, context, handler);
        break;
    case Event::Change:
        if (auto* bar = qobject_cast<HScrollBar*>(control))
            return QObject::connect(bar, &HScrollBar::change, context, handler);
        break;
    case Event::Scroll:
        if (auto* bar = qobject_cast<HScrollBar*>(control))
            return QObject::connect(bar, &HScrollBar::scroll, context, handler);
        break;
    }
    return {};
}

}  // namespace toolkit
