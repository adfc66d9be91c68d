// What the screenshot tool can draw. Each scene draws one frame through the platform
// (the SDL device is installed and the run folder is the current directory) and leaves
// it presented, ready to be saved.
#pragma once

#include <string>
#include <vector>

// Every image and frame, labelled, raw and in the game's tints over the backgrounds, a
// line of each font at its game sizes, and a small board with walls and inner corners.
void ContactSheet();
constexpr int kContactWidth = 3080, kContactHeight = 1800;

// A 9 x 9 game in progress, composed by hand from the assets: board, letters in every
// look, letter stacks up to 5 high, buttons, texts and the cursor.
void MockGame();

// The real screens, frames run by the game's own code: the main menu on a board, and a
// game started from it once its intro has ended. The board is a number of the bundled
// ones, or kOwnBoard: a 12 x 12 board of the player's own, added after them.
constexpr int kOwnBoard = -1;
void RealMenu(int board);
void RealGame(int board);

// One block of a bundled board file: solution and colour rows, or empty when unreadable.
struct BoardBlock {
    int size = 0;
    std::vector<std::vector<int>> solution, colours;
};
BoardBlock ReadFirstBlock(const std::string& path);
