// Ending the program at once, from inside an event handler.
#pragma once

namespace toolkit {

// Ends the process now: the window goes with it, no further handler runs and
// control never comes back to the caller.
void endProgram();

// Replaces what endProgram() does and returns the previous replacement
// (nullptr: the real end). Only tests use this, to watch the call without
// losing their process.
using EndProgramFunction = void (*)();
EndProgramFunction replaceEndProgramForTesting(EndProgramFunction replacement);

}  // namespace toolkit
