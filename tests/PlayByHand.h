// Play set up by hand on the played block, and the mouse moves of a player, for the tests
// of dragging, solving and whole games.
#pragma once

#include <utility>
#include <vector>

#include "platform/FakeDevice.h"
#include "startup/Globals.h"

struct Feld {
    int x;
    int y;
};

// The game as the intro leaves it: every cell of the played block holds its solution
// letter as a given, except the removed ones, which are empty and whose tiles lie in their
// letter columns (in the order given), faded in. Board origin and columns as the menu and
// the set-up place them; play enabled.
void StartPlayByHand(const std::vector<Feld>& removed);

// Where the tiles of the column of letter index `wert` stand, and how many lie there.
int SpalteVon(int wert);
int SteineInSpalte(int wert);

// Screen points: the middle of a cell's floor, and the middle of the top tile of a column.
int CellMouseX(int x, int y);
int CellMouseY(int x, int y);
int TopTileMouseX(int wert);
int TopTileMouseY(int wert);
// A point on the top tile of the letter's column that no placed tile and no button of the
// game screen covers (on large boards the lowest cells reach into the columns); (-1, -1)
// when there is none.
std::pair<int, int> TopTilePoint(int wert);
// The middle of an image drawn at (x, y).
int ImageMiddleX(const TImage& image, int x);
int ImageMiddleY(const TImage& image, int y);

// Runs game-screen frames with the mouse held at one place; stops early when the screen
// switches. Returns the frames run.
int GameFrames(FakeDevice& fake, int count, int x, int y, bool down);
// Presses at (x0, y0), moves in `steps` frames to (x1, y1) holding the button, releases
// there and runs frames until the glide has landed (at most `limit`).
void DragInGame(FakeDevice& fake, int x0, int y0, int x1, int y1, int steps = 6, int limit = 200);
// A click on a point: a frame pressed, a frame released.
void ClickInGame(FakeDevice& fake, int x, int y);

// The tile of the player's drag (Merk 1), or none.
TBuchstabenPtr MerkStein();
// Counts of tiles in the list with the letter index.
int TilesOf(int wert);
