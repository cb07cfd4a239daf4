#include "DB/Database.h"
#include "Platform/Process.h"
#include "vx/Startup/Program.h"

int main(int argc, char** argv) {
    const int code = VX::RunMainProgram(argc, argv);
    // Everything is written and closed by now, the databases too: the rest of a process's end only frees memory, which
    // takes longer than the end of the program itself.
    DB::EndEngine();
    Platform::EndProcess(code);
}
