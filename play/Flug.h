#pragma once

#include "play/Tiles.h"

// One frame of a tile's own flight (Move 1 or 2); lands it and writes its cell.
void FlugSchritt(TBuchstaben& S);
