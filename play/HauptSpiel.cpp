// Placeholder until this module lands.
#include "play/HauptSpiel.h"

int HauptSpiel() { return 0; }
void HauptSpielFrame() {}
