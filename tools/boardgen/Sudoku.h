// Solutions and region layouts for the bundled boards: random filling by backtracking,
// irregular layouts, and the check every written block must pass.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace boardgen {

// An N x N grid, row by row: grid[y * n + x].
struct Grid {
    int n = 0;
    std::vector<int> cells;

    Grid() = default;
    explicit Grid(int size) : n(size), cells(static_cast<std::size_t>(size * size), 0) {}
    int& at(int x, int y) { return cells[static_cast<std::size_t>(y * n + x)]; }
    int at(int x, int y) const { return cells[static_cast<std::size_t>(y * n + x)]; }
};

// Regions as boxes of boxWidth x boxHeight cells, numbered 1.. row by row of boxes.
Grid BoxRegions(int n, int boxWidth, int boxHeight);

// N connected regions of N cells each, grown from the boxes by random trades of border
// cells. Every layout it gives has at least one solution (it is solved before it is kept).
Grid IrregularRegions(int n, int boxWidth, int boxHeight, std::mt19937& rng);

// Fills a solution for the regions at random. False when the search gives up (a layout
// without a solution, or one that takes too long); nodeLimit bounds the search.
bool FillSolution(const Grid& regions, std::mt19937& rng, Grid& solution, long nodeLimit = 2000000);

// Empty when the solution holds 1..N once in every row, column and region and the
// regions are N connected regions of N cells; otherwise what is wrong.
std::string CheckBlock(const Grid& solution, const Grid& regions);

// Colour numbers 1..12 for the regions 1..N, chosen so that regions that share an edge
// lie far apart on the floor colours' wheel (colour k sits at (k - 1) * 30 degrees).
std::vector<int> PickColours(const Grid& regions, std::mt19937& rng);

}  // namespace boardgen
