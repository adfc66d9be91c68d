#pragma once

#include "play/Tiles.h"

// Game-screen step: draws the letter columns, runs the pick-up and every tile's flight.
void SpaltenSchritt();

// Top-left corner of slot k (0 = bottom) of column z.
float SlotPosX(int z);
float SlotPosY(int k);

// Puts a tile that lies in its column on the slot its place in the list gives it, where
// the column step draws it from the next frame on.
void AufSlotLegen(TBuchstaben& S);

// The mouse is on a column's top tile that a press would pick up now. Such a press
// belongs to the tile, also where the tile lies over a button.
bool NehmbarerSteinUnterMaus();
