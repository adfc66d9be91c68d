// Placeholder until this module lands.
#include "play/Loesen.h"

void LoesenSchritt() {}
