#include "tool_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtGui/qguiapplication_platform.h>

#ifdef QUENVIREL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace toolkit {

ToolWindow::ToolWindow()
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    backColour_ = palette().color(QPalette::Window);
}

void ToolWindow::setBackColour(const QColor& colour)
{
    backColour_ = colour;
    update();
}

void ToolWindow::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), backColour_);
}

void ToolWindow::setVisible(bool visible)
{
    const bool mapping = visible && !isVisible();
    QWidget::setVisible(visible);
    if (mapping)
        keepOutOfTaskBar();
}

void ToolWindow::panelHidWithFocus(QWidget* focused)
{
    focusLostBy_ = focusScrollBarAfter(focused) ? nullptr : focused;
}

void ToolWindow::panelShown()
{
    if (focusLostBy_ && focusScrollBarAfter(focusLostBy_))
        focusLostBy_ = nullptr;
}

// Gives the focus to the next scroll bar in Tab order after `control` that
// shows and takes the focus; false if there is none.
bool ToolWindow::focusScrollBarAfter(QWidget* control)
{
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (qobject_cast<QScrollBar*>(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

#ifdef QUENVIREL_HAVE_XCB
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace
#endif

// Qt has no setting for this. On X11 the window asks the window manager
// for _NET_WM_STATE_SKIP_TASKBAR once it has asked to be mapped, as a
// client message to the root window; the manager takes the map request
// first. Set as a property before the map instead, the state keeps openbox
// from giving the new window the input focus.
void ToolWindow::keepOutOfTaskBar()
{
#ifdef QUENVIREL_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto window = xcb_window_t(winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometry);
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    message.data.data32[1] = skipTaskBar;
    message.data.data32[2] = 0;
    message.data.data32[3] = 1;  // asked by an application
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#endif
}

}  // namespace toolkit
