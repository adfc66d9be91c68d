// Placeholder until this module lands.
#include "play/Spalten.h"

void SpaltenSchritt() {}
