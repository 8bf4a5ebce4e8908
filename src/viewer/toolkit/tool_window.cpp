#include "tool_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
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
    if (visible && !isVisible())
        keepOutOfTaskBar();
    QWidget::setVisible(visible);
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

// Qt has no setting for this. On X11 the window carries
// _NET_WM_STATE_SKIP_TASKBAR from before it is mapped; Qt merges its own
// states into what it finds there when it maps the window.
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
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    xcb_flush(connection);
#endif
}

}  // namespace toolkit
