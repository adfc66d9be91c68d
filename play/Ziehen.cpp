// Placeholder until this module lands.
#include "play/Ziehen.h"

void GehaltenerSteinSchritt() {}
void GleitSchritt() {}
