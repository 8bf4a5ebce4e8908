// The program's entry into the toolkit: builds the start window, shows it and
// runs the event loop until the program ends.
#pragma once

#include "toolkit_setup.h"

#include <QApplication>

namespace toolkit {

template <class StartWindow>
int runProgram(char* programPath)
{
    // The program takes nothing from its command line.
    int argc = 1;
    char* argv[] = {programPath, nullptr};
    QApplication application(argc, argv);
    setUpToolkit();
    StartWindow window;
    window.show();
    return QApplication::exec();
}

}  // namespace toolkit
