// Placeholder until this module lands.
#include "play/Flug.h"

void FlugSchritt(TBuchstaben&) {}
