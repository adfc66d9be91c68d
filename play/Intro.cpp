// Placeholder until this module lands.
#include "play/Intro.h"

void IntroSchritt() {}
