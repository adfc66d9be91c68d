/*
 * Builds the text of a board file from blocks, makes a box board of random solutions, and runs a
 * callback inside a temporary run folder that holds that board beside links to the current
 * folder's assets. BoxBoardFile colours the boxes once with PickColours, then calls FillSolution
 * until it has enough solutions and passes them to BoardFileText. ReadWithOwnBoard changes the
 * working directory to the scratch folder for the callback, and a local destructor changes it back
 * and deletes the folder.
 */
#include "BoardFile.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace boardgen {
namespace {

// For a row holding 1, 2, 3 this gives "[1][2][3]".
std::string Row(const Grid& g, int y) {
    std::string line;
    // Appended piece by piece: "[" + std::string trips GCC 12's -Wrestrict in libstdc++.
    for (int x = 0; x < g.n; ++x) line.append("[").append(std::to_string(g.at(x, y))).append("]");
    return line;
}

}  // namespace

// Each block takes 3 + 2n lines: "#Block k" numbered from 1, "#Loesung", n solution rows,
// "#Farben" and n colour rows.
std::string BoardFileText(const std::vector<Block>& blocks, int n) {
    std::ostringstream out;
    out << "#Feld:" << n << "," << n << "\n";
    out << "#DataAnzahl:" << blocks.size() << "\n";
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out << "#Block " << b + 1 << "\n#Loesung\n";
        for (int y = 0; y < n; ++y) out << Row(blocks[b].solution, y) << "\n";
        out << "#Farben\n";
        for (int y = 0; y < n; ++y) out << Row(blocks[b].colours, y) << "\n";
    }
    return out.str();
}

std::string BoxBoardFile(int n, int boxWidth, int boxHeight, int count, unsigned seed) {
    std::mt19937 rng(seed);
    const Grid regions = BoxRegions(n, boxWidth, boxHeight);
    const std::vector<int> colourOf = PickColours(regions, rng);
    Grid colours(n);
    for (std::size_t i = 0; i < regions.cells.size(); ++i)
        colours.cells[i] = colourOf[static_cast<std::size_t>(regions.cells[i])];
    std::vector<Block> blocks;
    // Short searches with restarts, as for the bundled boards.
    for (int attempt = 0; static_cast<int>(blocks.size()) < count; ++attempt) {
        // The check comes at the start of an attempt, so the throw happens on attempt 100001.
        if (attempt > 100000) throw std::runtime_error("no solution for the boxes");
        Grid solution;
        // A search that runs out of its 20000 nodes is dropped and retried from the advanced rng
        // state; repeated solutions are not filtered here.
        if (FillSolution(regions, rng, solution, 20000)) blocks.push_back({solution, colours});
    }
    return BoardFileText(blocks, n);
}

void ReadWithOwnBoard(const std::function<void()>& read) {
    const fs::path run = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "sudoku-run-XXXXXX").string();
    // mkdtemp replaces the Xs in place, which is why it is given the string's writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    const fs::path scratch = pattern;
    // Removed and left also when `read` throws.
    struct Cleanup {
        // References to run and scratch, which are declared earlier and so are destroyed after
        // cleanup.
        const fs::path& run;
        const fs::path& scratch;
        ~Cleanup() {
            std::error_code ignored;
            fs::current_path(run, ignored);
            fs::remove_all(scratch, ignored);
        }
    } cleanup{run, scratch};
    for (const char* folder : {"fonts", "img", "Sounds"})
        if (fs::exists(run / folder)) fs::create_directory_symlink(run / folder, scratch / folder);
    fs::create_directory(scratch / "data");
    if (fs::is_directory(run / "data"))
        for (const fs::directory_entry& entry : fs::directory_iterator(run / "data"))
            fs::create_symlink(entry.path(), scratch / "data" / entry.path().filename());
    fs::create_directory(scratch / "data" / kOwnBoard);
    std::ofstream(scratch / "data" / kOwnBoard / "sudoku1.txt", std::ios::binary)
        << BoxBoardFile(12, 4, 3, 5, 12001);
    // The directory changes only after the folder is complete, so relative paths in the callback
    // find the scratch contents.
    fs::current_path(scratch);
    read();
}

}  // namespace boardgen
