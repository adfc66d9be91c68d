// Placeholder until this module lands.
#include "play/Checks.h"

int CheckSudoku() { return 0; }
int CheckWin() { return 0; }
