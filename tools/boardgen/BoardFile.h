// The text of the board files that boardgen writes, and boards of one's own made the same
// way, for the benchmarks, tools and tests that need a board the bundled set does not hold.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sudoku.h"

namespace boardgen {

struct Block {
    Grid solution;
    Grid colours;
};

// A board file of N x N blocks: the two header lines, then each block's solution rows
// and colour rows, each after its two or one ignored lines.
std::string BoardFileText(const std::vector<Block>& blocks, int n);

// A file of `count` random solutions on boxes of boxWidth x boxHeight cells, coloured as
// the bundled box boards are.
std::string BoxBoardFile(int n, int boxWidth, int boxHeight, int count, unsigned seed);

// The folder name of the player's own board in a RunFolderWithOwnBoard.
inline constexpr const char* kOwnBoard = "Eigenes 12x12";

// Runs `read` (the start-up, or the loader alone) in a scratch run folder made of links to
// the current one: its fonts/, img/ and Sounds/, and a data/ with its boards and one more,
// kOwnBoard: 12 x 12 cells in 4 x 3 boxes, larger than the fixed placement keeps inside
// the window. Back in the current folder afterwards, with the scratch folder removed:
// what is read later comes from the real one.
void ReadWithOwnBoard(const std::function<void()>& read);

}  // namespace boardgen
