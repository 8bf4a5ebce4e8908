// Quenvirel: hands control to the toolkit with Form1 as the window to start with.
#include "form1.h"
#include "toolkit/run_program.h"

int main(int, char** argv)
{
    return toolkit::runProgram<viewer::Form1>(argv[0]);
}
