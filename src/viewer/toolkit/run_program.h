// The program's entry into the toolkit: builds the start window, shows it and
// runs the event loop until the program ends.
#pragma once

#include "toolkit_setup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace toolkit {

template <class StartWindow>
int runProgram(char* programPath)
{
    // The program takes nothing from its command line.
    int argc = 1;
    char* argv[] = {programPath, nullptr};
    QApplication application(argc, argv);
    setUpToolkit();
    std::unique_ptr<StartWindow> window;
    try {
        window = std::make_unique<StartWindow>();
    } catch (const std::exception& e) {
        // Only a fault of the build gets here (say, a stored image that does
        // not decode): say so and stop before any window shows.
        std::fprintf(stderr, "%s: the window cannot be built: %s\n", programPath, e.what());
        return EXIT_FAILURE;
    }
    window->show();
    return QApplication::exec();
}

}  // namespace toolkit
