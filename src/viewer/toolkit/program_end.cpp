#include "program_end.h"

#include <cstdlib>

namespace toolkit {

namespace {
EndProgramFunction g_replacement = nullptr;
}

void endProgram()
{
    if (g_replacement) {
        g_replacement();
        return;
    }
    // No clean-up of our own runs and no further event is delivered: the
    // process goes at once and the display server drops its window.
    std::_Exit(EXIT_SUCCESS);
}

EndProgramFunction replaceEndProgramForTesting(EndProgramFunction replacement)
{
    EndProgramFunction previous = g_replacement;
    g_replacement = replacement;
    return previous;
}

}  // namespace toolkit
