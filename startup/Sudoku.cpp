// Placeholder until this module lands.
#include "startup/Sudoku.h"

int Sudoku() { return 0; }
