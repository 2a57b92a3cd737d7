/*
 * Hands the command line, the program's identity and the frame maker to the kit's program runner.
 */
#include "startup.h"

int main(int argc, char** argv) {
    return kit::widgets::runProgram(argc, argv, quotella::programInfo(), quotella::makeFrame);
}
