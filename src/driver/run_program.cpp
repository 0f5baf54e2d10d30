#include "driver/run_program.h"

namespace tw {

// Placeholder: the dialog lands with the interactive-program work.
int runProgram(Console&, const DataDirectory&, ProgramState&) {
    return 0;
}

}  // namespace tw
