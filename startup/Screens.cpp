// Placeholder until this module lands.
#include "startup/Screens.h"

void RunScreens() {}
