// A minimal Qt window of the program's client size, for comparison.
#include "first_frame_report.h"

#include <QApplication>
#include <QWidget>

using benchchild::installFirstFrameReporter;
Q_COREAPP_STARTUP_FUNCTION(installFirstFrameReporter)

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(768, 446);
    window.show();
    return QApplication::exec();
}
