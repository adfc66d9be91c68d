// Writes the bundled boards: boardgen <data folder>. Every block is checked twice: when
// it is made, and again after the file has been read back from disk.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "Sudoku.h"

namespace fs = std::filesystem;
using boardgen::Block;
using boardgen::Grid;

namespace {

struct Board {
    const char* folder;  // sorts by name in the order a player should meet them
    int n;
    int boxWidth, boxHeight;
    bool irregular;
    unsigned seed;
};

// Each must be playable by hand where the game's fixed placement puts it, which nothing
// larger than 9 x 9 is (tests/boards_playable_test.cpp).
constexpr Board kBoards[] = {
    {"1 Mini 4x4", 4, 2, 2, false, 4001},        {"2 Klein 6x6", 6, 3, 2, false, 6001},
    {"3 Mittel 8x8", 8, 4, 2, false, 8001},      {"4 Klassisch 9x9", 9, 3, 3, false, 9001},
    {"5 Freie Formen 9x9", 9, 3, 3, true, 9101},
};
constexpr int kFilesPerBoard = 3;
constexpr int kBlocksPerFile = 15;

// Reads one row of "[n]" values; false when it is not exactly n of them.
bool ParseRow(const std::string& line, int n, Grid& g, int y) {
    std::size_t pos = 0;
    for (int x = 0; x < n; ++x) {
        if (pos >= line.size() || line[pos] != '[') return false;
        const std::size_t close = line.find(']', pos);
        if (close == std::string::npos || close == pos + 1) return false;
        const std::string digits = line.substr(pos + 1, close - pos - 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        g.at(x, y) = std::stoi(digits);
        pos = close + 1;
    }
    return pos == line.size();
}

// Reads back what was written and checks it like the game's players will meet it.
std::string Reread(const fs::path& file, int n, std::size_t expectedBlocks) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find('\r') != std::string::npos) return "CR in a line";
        lines.push_back(line);
    }
    const std::string size = std::to_string(n);
    if (lines.size() < 2 || lines[0] != "#Feld:" + size + "," + size) return "line 1";
    if (lines[1] != "#DataAnzahl:" + std::to_string(expectedBlocks)) return "line 2";
    const std::size_t perBlock = 3 + 2 * static_cast<std::size_t>(n);
    if (lines.size() != 2 + expectedBlocks * perBlock) return "line count";
    for (std::size_t b = 0; b < expectedBlocks; ++b) {
        const std::size_t first = 2 + b * perBlock;
        Grid solution(n), colours(n), regions(n);
        for (int y = 0; y < n; ++y) {
            if (!ParseRow(lines[first + 2 + static_cast<std::size_t>(y)], n, solution, y))
                return "solution row of block " + std::to_string(b + 1);
            if (!ParseRow(lines[first + 3 + static_cast<std::size_t>(n + y)], n, colours, y))
                return "colour row of block " + std::to_string(b + 1);
        }
        for (int c : colours.cells)
            if (c < 1 || c > 12) return "colour outside 1..12 in block " + std::to_string(b + 1);
        const std::string problem = boardgen::CheckBlock(solution, colours);
        if (!problem.empty()) return problem + " in block " + std::to_string(b + 1);
    }
    return "";
}

Grid Colour(const Grid& regions, const std::vector<int>& colourOf) {
    Grid colours(regions.n);
    for (std::size_t i = 0; i < regions.cells.size(); ++i)
        colours.cells[i] = colourOf[static_cast<std::size_t>(regions.cells[i])];
    return colours;
}

bool WriteBoard(const fs::path& data, const Board& board) {
    std::mt19937 rng(board.seed);
    const fs::path folder = data / board.folder;
    fs::create_directories(folder);
    const Grid boxes = boardgen::BoxRegions(board.n, board.boxWidth, board.boxHeight);
    const std::vector<int> boxColours = boardgen::PickColours(boxes, rng);
    for (int f = 1; f <= kFilesPerBoard; ++f) {
        // A free-form file keeps one layout for all its blocks, so the menu's preview of
        // block 0 shows the regions of whichever block a game picks.
        Grid regions = boxes;
        std::vector<Block> blocks;
        std::set<std::vector<int>> seen;
        int failures = 0;
        if (board.irregular)
            regions = boardgen::IrregularRegions(board.n, board.boxWidth, board.boxHeight, rng);
        for (int attempts = 0; static_cast<int>(blocks.size()) < kBlocksPerFile; ++attempts) {
            // Short searches with restarts: a search that runs long rarely finishes.
            Grid solution;
            if (!boardgen::FillSolution(regions, rng, solution, 20000)) {
                // A layout that keeps failing is hard to fill; start over with another.
                if (board.irregular && ++failures > 200) {
                    regions =
                        boardgen::IrregularRegions(board.n, board.boxWidth, board.boxHeight, rng);
                    blocks.clear();
                    seen.clear();
                    failures = 0;
                }
                continue;
            }
            const std::string problem = boardgen::CheckBlock(solution, regions);
            if (!problem.empty()) {
                std::cerr << board.folder << ": made a broken block (" << problem << ")\n";
                return false;
            }
            // Small boards have few solutions; repeats are allowed only once new ones
            // are hard to find.
            if (!seen.insert(solution.cells).second && attempts < 1000) continue;
            blocks.push_back({solution, {}});
        }
        const Grid colours =
            Colour(regions, board.irregular ? boardgen::PickColours(regions, rng) : boxColours);
        for (Block& block : blocks) block.colours = colours;
        const fs::path file = folder / ("sudoku" + std::to_string(f) + ".txt");
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << boardgen::BoardFileText(blocks, board.n);
            if (!out) {
                std::cerr << "cannot write " << file << "\n";
                return false;
            }
        }
        const std::string problem = Reread(file, board.n, blocks.size());
        if (!problem.empty()) {
            std::cerr << file << ": " << problem << "\n";
            return false;
        }
        std::cout << file.string() << ": " << blocks.size() << " blocks\n";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: boardgen <data folder>\n";
        return 2;
    }
    const fs::path data = argv[1];
    for (const Board& board : kBoards)
        if (!WriteBoard(data, board)) return 1;
    return 0;
}
