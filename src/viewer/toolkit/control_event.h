// Binding a control's event to a handler.
#pragma once

#include <QMetaObject>
#include <functional>

class QWidget;
class QObject;

namespace toolkit {

enum class Event { Click, Change, Scroll };

// Connects `handler` to `event` of `control` (Click of a push button or a
// label; Change and Scroll of a scroll bar). Returns an invalid connection if
// that kind of control has no such event.
QMetaObject::Connection bindEvent(QWidget* control, Event event, QObject* context, std::function<void()> handler);

}  // namespace toolkit
