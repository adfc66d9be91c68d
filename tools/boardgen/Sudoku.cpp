/*
 * Makes and checks Sudoku solutions for any region layout, where a layout is a Grid of region ids
 * 1..N. BoxRegions gives rectangular boxes. IrregularRegions reshapes them by cell trades that
 * keep each region connected and N cells large. Both kinds of layout feed FillSolution, whose
 * Filler runs a node-bounded, randomised backtracking over bitmasks of used values per row, column
 * and region. CheckBlock tests a finished solution on its own, and PickColours gives neighbouring
 * regions widely spaced colour numbers. Every random choice draws from the caller's mt19937, so
 * the caller's seed decides the output.
 */
#include "Sudoku.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <map>
#include <set>

namespace boardgen {
namespace {

// Right, left, down, up; shared by the flood fill and the trades.
constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDy[4] = {0, 0, 1, -1};

// True when all cells of region id form one piece (4-neighbourhood).
bool Connected(const Grid& regions, int id) {
    const int n = regions.n;
    std::vector<char> seen(regions.cells.size(), 0);
    std::vector<int> stack;
    int total = 0;
    for (int i = 0; i < n * n; ++i) {
        if (regions.cells[static_cast<std::size_t>(i)] != id) continue;
        // Only the first cell of the id seeds the stack, while total counts all of its cells.
        if (total++ == 0) {
            stack.push_back(i);
            seen[static_cast<std::size_t>(i)] = 1;
        }
    }
    int reached = 0;
    // Depth-first fill; a cell is marked when pushed, so each one is popped and counted once.
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        ++reached;
        for (int k = 0; k < 4; ++k) {
            const int x = i % n + kDx[k], y = i / n + kDy[k];
            if (x < 0 || y < 0 || x >= n || y >= n) continue;
            const int j = y * n + x;
            if (seen[static_cast<std::size_t>(j)] ||
                regions.cells[static_cast<std::size_t>(j)] != id)
                continue;
            seen[static_cast<std::size_t>(j)] = 1;
            stack.push_back(j);
        }
    }
    // An id with no cells counts as not connected.
    return total > 0 && reached == total;
}

// Pairs of regions that share an edge.
std::set<std::pair<int, int>> Neighbours(const Grid& regions) {
    // Pairs are stored smaller id first, so each adjacency appears once; checking only the right
    // and lower neighbour covers every shared edge.
    std::set<std::pair<int, int>> pairs;
    for (int y = 0; y < regions.n; ++y) {
        for (int x = 0; x < regions.n; ++x) {
            const int a = regions.at(x, y);
            if (x + 1 < regions.n && regions.at(x + 1, y) != a)
                pairs.insert(
                    {std::min(a, regions.at(x + 1, y)), std::max(a, regions.at(x + 1, y))});
            if (y + 1 < regions.n && regions.at(x, y + 1) != a)
                pairs.insert(
                    {std::min(a, regions.at(x, y + 1)), std::max(a, regions.at(x, y + 1))});
        }
    }
    return pairs;
}

// Bit v - 1 of a mask means value v is used. regUsed is indexed by region id, so it has n + 1
// entries for ids 1..n.
struct Filler {
    const Grid& regions;
    std::mt19937& rng;
    Grid& solution;
    long nodesLeft;
    int n;
    std::vector<std::uint32_t> rowUsed, colUsed, regUsed;

    std::uint32_t Free(int x, int y) const {
        // For n = 4, a row using 1 and 2 (0b0011) and a column using 3 (0b0100) leave 0b1000, only
        // value 4.
        const std::uint32_t all = (1u << n) - 1u;
        return all & ~(rowUsed[static_cast<std::size_t>(y)] | colUsed[static_cast<std::size_t>(x)] |
                       regUsed[static_cast<std::size_t>(regions.at(x, y))]);
    }

    // Clearing is the exact reverse of setting, because a value's bit is set by only one cell per
    // row, column and region. Resetting the cell to 0 makes Search see it as empty again.
    void Set(int x, int y, int v, bool on) {
        const std::uint32_t bit = 1u << (v - 1);
        auto flip = [&](std::uint32_t& mask) { mask = on ? (mask | bit) : (mask & ~bit); };
        flip(rowUsed[static_cast<std::size_t>(y)]);
        flip(colUsed[static_cast<std::size_t>(x)]);
        flip(regUsed[static_cast<std::size_t>(regions.at(x, y))]);
        solution.at(x, y) = on ? v : 0;
    }

    // Fills the most constrained empty cell first; candidates in random order.
    bool Search() {
        // Every call costs one node; once the budget is below zero, every level returns false.
        if (--nodesLeft < 0) return false;
        int bestX = -1, bestY = -1, bestCount = 99;
        std::uint32_t bestFree = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (solution.at(x, y) != 0) continue;
                const std::uint32_t f = Free(x, y);
                const int c = std::popcount(f);
                // A strict comparison means the first cell in row-major order wins a tie.
                if (c < bestCount) {
                    bestCount = c;
                    bestX = x;
                    bestY = y;
                    bestFree = f;
                }
            }
        }
        // No empty cell is left, so the grid is solved.
        if (bestX < 0) return true;
        // An empty cell with no possible value is a dead end.
        if (bestCount == 0) return false;
        std::vector<int> values;
        for (int v = 1; v <= n; ++v)
            if (bestFree & (1u << (v - 1))) values.push_back(v);
        std::shuffle(values.begin(), values.end(), rng);
        for (int v : values) {
            Set(bestX, bestY, v, true);
            if (Search()) return true;
            Set(bestX, bestY, v, false);
            // Stops trying other values once the budget is spent, so the failure unwinds at once.
            if (nodesLeft < 0) return false;
        }
        return false;
    }
};

}  // namespace

Grid BoxRegions(int n, int boxWidth, int boxHeight) {
    Grid regions(n);
    // For n = 6 with 3 x 2 boxes there are 2 boxes per row, and cell (4, 3) gets (3 / 2) * 2 + 4 /
    // 3 + 1 = 4.
    const int boxesPerRow = n / boxWidth;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            regions.at(x, y) = (y / boxHeight) * boxesPerRow + x / boxWidth + 1;
    return regions;
}

Grid IrregularRegions(int n, int boxWidth, int boxHeight, std::mt19937& rng) {
    const Grid boxes = BoxRegions(n, boxWidth, boxHeight);
    std::uniform_int_distribution<int> cell(0, n * n - 1);
    // Repeats from the plain boxes until a layout passes both tests at the end of the loop.
    for (;;) {
        Grid regions = boxes;
        // Each trade gives one border cell of a region to a neighbour and takes one back,
        // so every region keeps N cells; a trade that splits a region is undone.
        int trades = 0;
        // Ends after 2n² successful trades (162 for n = 9) or 200000 tries.
        for (int attempt = 0; attempt < 200000 && trades < n * n * 2; ++attempt) {
            const int c = cell(rng);
            const int cx = c % n, cy = c / n;
            const int k = static_cast<int>(rng() % 4);
            const int dx = cx + kDx[k], dy = cy + kDy[k];
            if (dx < 0 || dy < 0 || dx >= n || dy >= n) continue;
            const int a = regions.at(cx, cy), b = regions.at(dx, dy);
            if (a == b) continue;
            // A cell of b, other than (dx, dy), that touches a: it goes to a in exchange.
            std::vector<int> back;
            for (int i = 0; i < n * n; ++i) {
                if (regions.cells[static_cast<std::size_t>(i)] != b || i == dy * n + dx) continue;
                for (int m = 0; m < 4; ++m) {
                    const int x = i % n + kDx[m], y = i / n + kDy[m];
                    if (x >= 0 && y >= 0 && x < n && y < n && regions.at(x, y) == a &&
                        y * n + x != c) {
                        back.push_back(i);
                        break;
                    }
                }
            }
            if (back.empty()) continue;
            const int e = back[rng() % back.size()];
            // c moves to b and e moves to a, so both regions keep their size.
            regions.at(cx, cy) = b;
            regions.cells[static_cast<std::size_t>(e)] = a;
            // Either region split in two undoes the swap.
            if (Connected(regions, a) && Connected(regions, b)) {
                ++trades;
            } else {
                regions.at(cx, cy) = a;
                regions.cells[static_cast<std::size_t>(e)] = b;
            }
        }
        // Keep layouts that have moved well away from the boxes and can be filled.
        int changed = 0;
        for (std::size_t i = 0; i < regions.cells.size(); ++i)
            changed += regions.cells[i] != boxes.cells[i];
        // At least a third of the cells must differ from the boxes: 27 for n = 9.
        if (changed < n * n / 3) continue;
        Grid probe;
        // The probe solution is thrown away; the layout is kept only if a 200000-node search fills
        // it.
        if (FillSolution(regions, rng, probe, 200000)) return regions;
    }
}

bool FillSolution(const Grid& regions, std::mt19937& rng, Grid& solution, long nodeLimit) {
    const int n = regions.n;
    // The solution is reset to zeros, so whatever it held before does not matter.
    solution = Grid(n);
    Filler f{regions,
             rng,
             solution,
             nodeLimit,
             n,
             std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0),
             std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0),
             std::vector<std::uint32_t>(static_cast<std::size_t>(n + 1), 0)};
    return f.Search();
}

std::string CheckBlock(const Grid& solution, const Grid& regions) {
    const int n = solution.n;
    // Anything above 26 values is rejected as a size error.
    if (n < 1 || n > 26 || regions.n != n) return "size";
    for (int v : solution.cells)
        if (v < 1 || v > n)
            return "value " + std::to_string(v) + " outside 1.." + std::to_string(n);
    // Values are already known to lie in 1..n, so a set of size n means each value appears exactly
    // once.
    for (int i = 0; i < n; ++i) {
        std::set<int> row, col;
        for (int j = 0; j < n; ++j) {
            row.insert(solution.at(j, i));
            col.insert(solution.at(i, j));
        }
        if (static_cast<int>(row.size()) != n) return "row " + std::to_string(i + 1);
        if (static_cast<int>(col.size()) != n) return "column " + std::to_string(i + 1);
    }
    std::map<int, std::set<int>> values;
    std::map<int, int> sizes;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            values[regions.at(x, y)].insert(solution.at(x, y));
            ++sizes[regions.at(x, y)];
        }
    }
    // Exactly n distinct region ids are required.
    if (static_cast<int>(sizes.size()) != n) return "region count " + std::to_string(sizes.size());
    for (const auto& [id, size] : sizes) {
        if (size != n || static_cast<int>(values[id].size()) != n)
            return "region " + std::to_string(id);
        if (!Connected(regions, id)) return "region " + std::to_string(id) + " in pieces";
    }
    // An empty string means the block passed.
    return "";
}

std::vector<int> PickColours(const Grid& regions, std::mt19937& rng) {
    int count = 0;
    // The highest region id sets the count, and ids are assumed to run 1..count.
    for (int v : regions.cells) count = std::max(count, v);
    const auto pairs = Neighbours(regions);
    std::vector<std::vector<int>> adjacent(static_cast<std::size_t>(count + 1));
    for (const auto& [a, b] : pairs) {
        adjacent[static_cast<std::size_t>(a)].push_back(b);
        adjacent[static_cast<std::size_t>(b)].push_back(a);
    }
    // Distance around a wheel of 12: colours 1 and 12 are 1 apart, and colours 1 and 7 are 6
    // apart, the most possible.
    auto distance = [](int a, int b) {
        const int d = std::abs(a - b);
        return std::min(d, 12 - d);
    };
    std::array<int, 12> order{};
    for (int i = 0; i < 12; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    // Shuffling changes which colours a search tries first, so equal layouts can get different
    // colours.
    std::shuffle(order.begin(), order.end(), rng);

    std::vector<int> colour(static_cast<std::size_t>(count + 1), 0);
    // Widest spacing first; the search per spacing is bounded, a spacing it cannot settle
    // counts as impossible.
    for (int spacing = 6; spacing >= 1; --spacing) {
        long nodes = 2000000;
        // Each colour is used at most once, so every region gets its own colour and at most 12
        // regions can be coloured this way.
        std::vector<char> used(13, 0);
        // A generic lambda that receives itself, so it can recurse; regions are coloured in id
        // order.
        auto assign = [&](auto&& self, int region) -> bool {
            if (region > count) return true;
            // One budget of 2000000 nodes is shared by the whole search at this spacing.
            if (--nodes < 0) return false;
            for (int c : order) {
                if (used[static_cast<std::size_t>(c)]) continue;
                bool ok = true;
                for (int other : adjacent[static_cast<std::size_t>(region)]) {
                    const int oc = colour[static_cast<std::size_t>(other)];
                    if (oc != 0 && distance(oc, c) < spacing) ok = false;
                }
                if (!ok) continue;
                colour[static_cast<std::size_t>(region)] = c;
                used[static_cast<std::size_t>(c)] = 1;
                if (self(self, region + 1)) return true;
                colour[static_cast<std::size_t>(region)] = 0;
                used[static_cast<std::size_t>(c)] = 0;
            }
            return false;
        };
        // A search cut off by its budget leaves partial colours, so each spacing starts from
        // zeros.
        std::fill(colour.begin(), colour.end(), 0);
        if (count <= 12 && assign(assign, 1)) return colour;
    }
    // More regions than colours never happens for the bundled boards; plain numbering.
    for (int i = 1; i <= count; ++i) colour[static_cast<std::size_t>(i)] = (i - 1) % 12 + 1;
    return colour;
}

}  // namespace boardgen
