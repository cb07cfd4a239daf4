#include "vx/Startup/Program.h"

int main(int argc, char** argv) {
    return VX::RunMainProgram(argc, argv);
}
