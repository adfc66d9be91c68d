// Placeholder until this module lands.
#include "widgets/RectsOverlap.h"

int RectsOverlap(int, int, int, int, int, int, int, int) { return 0; }
