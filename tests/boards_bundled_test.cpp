// The bundled boards in the run folder's data/: every file keeps the board-file format
// and every block is a valid Sudoku. Read with a parser of its own, independent of the
// game's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BoardFile {
    int columns = 0, rows = 0, blocks = 0;
};

// Exactly `count` values written "[n]" back to back, nothing else on the line.
bool ParseRow(const std::string& line, int count, std::vector<int>& values) {
    values.clear();
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        // Each value must start right where the previous one closed, with no blank or separator
        // between them.
        if (pos >= line.size() || line[pos] != '[') return false;
        const std::size_t close = line.find(']', pos);
        // Rejects "[]" and any value of more than two characters. close - pos is 3 for "[12]",
        // which passes, and 4 for "[123]", which fails.
        if (close == std::string::npos || close == pos + 1 || close - pos > 3) return false;
        const std::string digits = line.substr(pos + 1, close - pos - 1);
        // Digits only, so a sign, a blank or any other prefix inside the brackets fails here.
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        values.push_back(std::stoi(digits));
        pos = close + 1;
    }
    // Anything after the last expected value fails the row, such as a fifth value or a trailing
    // blank.
    return pos == line.size();
}

bool ParseHeader(const std::string& line, const std::string& key, std::vector<int>& numbers) {
    numbers.clear();
    // A prefix check: the key must begin the line.
    if (line.rfind(key, 0) != 0) return false;
    std::stringstream rest(line.substr(key.size()));
    // Parts are split at commas. An empty part such as in "4,,4" fails. A single trailing comma
    // adds no part, because getline extracts nothing at the end. An empty rest gives no numbers
    // and still returns true, so the caller checks the count.
    for (std::string part; std::getline(rest, part, ',');) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
        numbers.push_back(std::stoi(part));
    }
    return true;
}

// Empty when the block's N x N solution holds 1..N once in every row, column and
// region, with N regions of colours 1..12; otherwise what is wrong.
std::string CheckSudoku(const std::vector<std::vector<int>>& solution,
                        const std::vector<std::vector<int>>& colours) {
    // N comes from the row count. CheckBoardText has already ensured that every row holds N values
    // and that the board is square.
    const int n = static_cast<int>(solution.size());
    std::map<int, std::vector<int>> regions;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int v = solution[y][x], c = colours[y][x];
            // All range checks run before any row, column or region check, so a bad value is
            // reported as such and not as a repeat.
            if (v < 1 || v > n)
                return "value " + std::to_string(v) + " outside 1.." + std::to_string(n);
            if (c < 1 || c > 12) return "colour " + std::to_string(c) + " outside 1..12";
            // Values are grouped by colour so that each region can be checked as a whole after the
            // scan.
            regions[c].push_back(v);
        }
    }
    // With every value already in 1..n, a row or column set reaches size n only when nothing
    // repeats.
    for (int i = 0; i < n; ++i) {
        std::set<int> row, column;
        for (int j = 0; j < n; ++j) {
            row.insert(solution[i][j]);
            column.insert(solution[j][i]);
        }
        if (static_cast<int>(row.size()) != n) return "repeat in row " + std::to_string(i);
        if (static_cast<int>(column.size()) != n) return "repeat in column " + std::to_string(i);
    }
    // Regions are counted by distinct colours, so a 4 x 4 block must use exactly four of the
    // twelve colours.
    if (static_cast<int>(regions.size()) != n)
        return std::to_string(regions.size()) + " regions instead of " + std::to_string(n);
    for (const auto& [colour, values] : regions) {
        const std::set<int> distinct(values.begin(), values.end());
        // A region needs n cells and no repeat. With values in 1..n, that makes it exactly 1..n.
        if (values.size() != static_cast<std::size_t>(n) || distinct.size() != values.size())
            return "region " + std::to_string(colour) + " is no set of 1.." + std::to_string(n);
    }
    return "";
}

// Empty when the text is a well-formed board file of valid blocks; fills the header.
std::string CheckBoardText(const std::string& text, BoardFile& board) {
    // Any CR fails, so CR LF files are turned away here even where a loader could read them.
    if (text.find('\r') != std::string::npos) return "CR in the file";
    // This also catches empty text, since it has no last character.
    if (text.empty() || text.back() != '\n') return "last line not ended by LF";
    std::vector<std::string> lines;
    std::stringstream in(text);
    // getline drops each LF, and the required final LF adds no empty line at the end.
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::vector<int> numbers;
    // At least two lines are needed before lines[1] is read.
    if (lines.size() < 2 || !ParseHeader(lines[0], "#Feld:", numbers) || numbers.size() != 2)
        return "line 1 is not #Feld:X,Y";
    board.columns = numbers[0];
    board.rows = numbers[1];
    if (!ParseHeader(lines[1], "#DataAnzahl:", numbers) || numbers.size() != 1)
        return "line 2 is not #DataAnzahl:N";
    board.blocks = numbers[0];
    if (board.columns < 1 || board.rows < 1 || board.blocks < 1) return "empty size";
    if (board.columns != board.rows) return "not square";

    // A block is a label line, a second label line, the solution rows, one more label line and the
    // colour rows: 3 + 2 * rows. A one-block 4 x 4 file therefore has 2 + 11 = 13 lines. The label
    // texts are never checked.
    const std::size_t perBlock = 3 + 2 * static_cast<std::size_t>(board.rows);
    if (lines.size() != 2 + perBlock * static_cast<std::size_t>(board.blocks))
        return std::to_string(lines.size()) + " lines do not match the block count";
    for (int b = 0; b < board.blocks; ++b) {
        const std::size_t first = 2 + perBlock * static_cast<std::size_t>(b);
        std::vector<std::vector<int>> solution(static_cast<std::size_t>(board.rows));
        std::vector<std::vector<int>> colours(static_cast<std::size_t>(board.rows));
        for (int y = 0; y < board.rows; ++y) {
            const std::size_t row = static_cast<std::size_t>(y);
            // Solution rows start two lines into the block. Colour rows start after the solution
            // rows and the third label line, at first + 3 + rows.
            if (!ParseRow(lines[first + 2 + row], board.columns, solution[row]))
                return "block " + std::to_string(b + 1) + ": solution row " + std::to_string(y);
            if (!ParseRow(lines[first + 3 + board.rows + row], board.columns, colours[row]))
                return "block " + std::to_string(b + 1) + ": colour row " + std::to_string(y);
        }
        const std::string problem = CheckSudoku(solution, colours);
        if (!problem.empty()) return "block " + std::to_string(b + 1) + ": " + problem;
    }
    return "";
}

// Read in binary mode so that CR bytes stay in the text for the CR check.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted by path, because directory_iterator gives no order, and the size-order check in the test
// depends on name order.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

TEST(BundledBoards, EveryFileIsWellFormedAndEveryBlockValid) {
    // data/ is looked up relative to the working folder.
    ASSERT_TRUE(fs::is_directory("data")) << "no data/ in the run folder";
    const auto folders = SortedEntries("data");
    std::set<int> sizes;
    int boards = 0, previous = 0;
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        // Every entry of data/ must be a folder; a plain file there fails the test.
        ASSERT_TRUE(fs::is_directory(folder)) << "a board must be a folder";
        ++boards;
        const auto files = SortedEntries(folder);
        ASSERT_GE(files.size(), 2u) << "a board needs several files";
        int columns = 0, rows = 0;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            ASSERT_TRUE(fs::is_regular_file(file));
            BoardFile board;
            // The check's message is its own description of the first problem, so a failure shows
            // what is wrong.
            EXPECT_EQ(CheckBoardText(ReadAll(file), board), "");
            EXPECT_GE(board.blocks, 5) << "a file should offer many blocks";
            // The menu sizes a folder's board by its files, so they must all agree.
            if (columns == 0) {
                columns = board.columns;
                rows = board.rows;
            }
            EXPECT_EQ(board.columns, columns);
            EXPECT_EQ(board.rows, rows);
        }
        // The first file's size stands for the folder, and the EXPECTs above make the other files
        // agree with it.
        sizes.insert(columns);
        // The menu lists them in name order: from the smallest board up.
        EXPECT_GE(columns, previous) << "sorts before a smaller board";
        // previous starts at 0, so the first board always passes the order check.
        previous = columns;
    }
    EXPECT_GE(boards, 5);
    // Each of these sizes must appear in at least one folder.
    for (int n : {4, 6, 8, 9}) EXPECT_TRUE(sizes.count(n)) << "no " << n << " x " << n << " board";
}

// The checker above must itself reject broken files, or a broken board would pass.
TEST(BundledBoards, CheckerRejectsBrokenFiles) {
    // A one-block 4 x 4 file that passes. Each case below alters one piece of it.
    const std::string good =
        "#Feld:4,4\n#DataAnzahl:1\n#Block 1\n#Loesung\n"
        "[1][2][3][4]\n[3][4][1][2]\n[2][1][4][3]\n[4][3][2][1]\n#Farben\n"
        "[1][1][2][2]\n[1][1][2][2]\n[3][3][4][4]\n[3][3][4][4]\n";
    BoardFile board;
    ASSERT_EQ(CheckBoardText(good, board), "");
    EXPECT_EQ(board.columns, 4);
    EXPECT_EQ(board.blocks, 1);

    // Replaces the first occurrence only. `from` must occur in `good`; otherwise find gives npos
    // and replace throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* fault;
        std::string text;
    } cases[] = {
        {"repeat in a row", with("[1][2][3][4]\n[3]", "[1][2][3][3]\n[3]")},
        {"repeat in a column", with("[4][3][2][1]\n#", "[1][3][2][4]\n#")},
        // Rows and columns stay fine; only the regions break.
        {"repeat in a region", with("[1][1][2][2]\n[1][1][2][2]\n[3][3][4][4]\n[3][3][4][4]",
                                    "[1][2][1][2]\n[1][2][1][2]\n[3][4][3][4]\n[3][4][3][4]")},
        {"colour 13", with("[3][3][4][4]\n[3][3][4][4]\n", "[3][3][4][4]\n[3][3][13][13]\n")},
        {"value 0", with("[4][3][2][1]", "[4][3][2][0]")},
        {"a missing value", with("[4][3][2][1]", "[4][3][2]")},
        {"an extra value", with("[4][3][2][1]", "[4][3][2][1][5]")},
        {"CR LF line ends", with("#Feld:4,4\n", "#Feld:4,4\r\n")},
        {"more blocks announced than written", with("#DataAnzahl:1", "#DataAnzahl:2")},
        {"no #Feld line", with("#Feld:4,4", "#Field:4,4")},
        {"a row missing", with("[4][3][2][1]\n", "")},
    };
    // Each case only has to produce some message; which check catches it is not asserted. "a row
    // missing" removes the last solution row, so the line count no longer matches.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_NE(CheckBoardText(c.text, board), "");
    }
}
