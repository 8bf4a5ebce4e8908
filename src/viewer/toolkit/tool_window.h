// The top-level window kind: a fixed-size tool window with a narrow title bar
// and a close box, no minimise or maximise box, not shown in the task bar,
// placed by the window manager. Closing it ends the run, as it is the
// program's only window (Qt would not quit by itself after a tool window).
#pragma once

#include <QColor>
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepOutOfTaskBar();

    QColor backColour_;
};

}  // namespace toolkit
