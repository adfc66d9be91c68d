// Placeholder until this module lands.
#include "menu/HauptMenu.h"

int HauptMenu() { return 0; }
void HauptMenuFrame() {}
