// Placeholder until this module lands.
#include "play/ErstelleBuchstaben.h"

int ErstelleBuchstaben() { return 0; }
