/*
 * Hands RunProgram the command line and Sudoku as the program body.
 */
#include "platform/Entry.h"
#include "startup/Sudoku.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Sudoku);
}
