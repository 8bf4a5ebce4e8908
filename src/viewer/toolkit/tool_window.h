// The top-level window kind: a fixed-size tool window with a narrow title bar
// and a close box, no minimise or maximise box, not shown in the task bar,
// placed by the window manager. Closing it ends the run, as it is the
// program's only window (Qt would not quit by itself after a tool window).
//
// Keyboard focus: when a panel hides with the focus on one of its controls,
// the focus goes to the next scroll bar in Tab order after that control, at
// once if one shows, else as soon as one shows. (Until then it stays where
// Qt puts it: on the next control in Tab order that shows.)
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace toolkit {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow();

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setClientSize(const QSize& size) { setFixedSize(size); }
    // Fills the client area only; the controls keep their own colours.
    void setBackColour(const QColor& colour);

    void setVisible(bool visible) override;

    // Told by the window's panels (see the focus rule above).
    void panelHidWithFocus(QWidget* focused);
    void panelShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepOutOfTaskBar();
    bool focusScrollBarAfter(QWidget* control);

    QColor backColour_;
    // The control that lost the focus with its panel, while no scroll bar
    // after it shows.
    QPointer<QWidget> focusLostBy_;
};

}  // namespace toolkit
