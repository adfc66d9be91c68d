// Placeholder until this module lands.
#include "boards/DatenLaden.h"

int DatenLaden() { return 0; }
