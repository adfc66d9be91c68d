// The pictures and the click of the game, painted in code.
#pragma once

#include <vector>

#include "Canvas.h"
#include "Text.h"

namespace art {

// The floor cell is 117 x 59; mouse picking relies on this exact diamond, corners at
// (58, 0), (116, 29), (58, 58) and (0, 29).
constexpr int kCellW = 117, kCellH = 59;
constexpr int kWallH = 70;  // wall cells reach 11 px below the floor cell
inline bool InFloor(int x, int y) {
    const int dx = x < 58 ? 58 - x : x - 58;
    const int dy = y < 29 ? 29 - y : y - 29;
    return dx + 2 * dy <= 58;
}

// Region colour k (1..12) sits at (k - 1) * 30 degrees on the colour wheel; the board
// generator picks neighbouring regions by that. 0 is the neutral floor off the puzzle.
Rgb FloorColour(int frame);

Canvas FloorStrip();  // 13 cells in one row, frame = colour number
Canvas WallStrip();   // 4 cells: 0 lower-left, 1 lower-right, 2 and 3 the same at an
                      // inner corner, where the floor of the cell below covers them
Canvas LetterStrip(const Font& font, bool given);  // 26 cells, A..Z

Canvas Button(int width, int height);
Canvas Cursor();
Canvas MessagePanel();
Canvas OkButton();  // exactly the box's 109 x 29 hit box

enum class Backdrop { Base, Game, Menu };
Canvas Background(Backdrop which);

std::vector<double> Click();  // 44.1 kHz samples

}  // namespace art
