// The program exactly as it starts, with the first-frame report added.
#include "first_frame_report.h"
#include "form1.h"
#include "toolkit/run_program.h"

using benchchild::installFirstFrameReporter;
Q_COREAPP_STARTUP_FUNCTION(installFirstFrameReporter)

int main(int, char** argv)
{
    return toolkit::runProgram<viewer::Form1>(argv[0]);
}
