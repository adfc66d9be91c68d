// The isometric board: projection, the cell under the mouse, floor and walls, and the
// board step of the game screen.
#pragma once

#include "boards/BoardTypes.h"

int IsoScreenX(int x, int y);
int IsoScreenY(int x, int y);
int IsoX(int KarteX, int KarteY, int TileB);
int IsoY(int KarteX, int KarteY, int TileB, int TileH);
// True when FeldX, FeldY name a cell of the board.
bool FeldGueltig();
void DrawCellFloor(const TSpielFeldArray& feld, int block, int columns, int rows, int x, int y);
// Game-screen step: sets FeldX, FeldY, then draws floor, walls, hover and letters.
void SpielbrettSchritt();
