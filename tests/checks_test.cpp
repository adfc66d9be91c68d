// The duplicate marks and the win test over the played block.
#include "play/Checks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/TestSupport.h"

namespace {

// Letters as in MakePlayedBlock ('0' empty, '1'-'9', 'A' = 10 .. 'Q' = 26); a lettered
// cell counts as occupied.
void Brett(const std::vector<std::string>& letters, const std::vector<std::string>& colours) {
    // Belegt is derived from Wert afterwards because CheckWin reads Belegt, not Wert, to tell an
    // occupied cell.
    MakePlayedBlock(letters, colours);
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) Zelle(x, y).Belegt = Zelle(x, y).Wert > 0 ? 1 : 0;
}

// '1' where Doppelt is set, '.' elsewhere.
std::vector<std::string> Marks() {
    // One string per row, so a failure prints the marks laid out like the board.
    std::vector<std::string> rows;
    for (int y = 0; y < FeldYAnzahl; ++y) {
        std::string row;
        for (int x = 0; x < FeldXAnzahl; ++x) row += Zelle(x, y).Doppelt ? '1' : '.';
        rows.push_back(row);
    }
    return rows;
}

class ChecksTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGameTest(); }
};

struct CheckCase {
    const char* what;
    std::vector<std::string> letters, colours, marks;
    int win;
};

// Each case rebuilds the board; Doppelt marks a letter repeated on its row, its column or, for
// colours 1 to 13 only, its region, and CheckWin returns 1 only when every cell of colour above 0
// is occupied and unmarked.
TEST_F(ChecksTest, MarksRepeatsAndDecidesTheWin) {
    const CheckCase cases[] = {
        {"a valid filling", kSolution4, kRegions4, {"....", "....", "....", "...."}, 1},
        {"three equal letters in a row", {"1112"}, {"1234"}, {"111."}, 0},
        {"three equal letters in a column", {"1", "1", "1"}, {"1", "2", "3"}, {"1", "1", "1"}, 0},
        {"region pairs sharing no line", {"12", "21"}, {"11", "11"}, {"11", "11"}, 0},
        {"equal letters of different regions off the lines",
         {"12", "21"},
         {"12", "34"},
         {"..", ".."},
         1},
        {"an empty cell never gets a mark", {"101"}, {"111"}, {"1.1"}, 0},
        {"an empty puzzle cell blocks the win", {"12", "20"}, {"12", "34"}, {"..", ".."}, 0},
        {"a colour-0 letter repeating a puzzle letter marks both; that blocks the win",
         {"11"},
         {"01"},
         {"11"},
         0},
        {"marks on colour-0 cells alone do not block the win",
         {"11", "23"},
         {"00", "11"},
         {"11", ".."},
         1},
        {"colour-0 cells form no region", {"12", "21"}, {"00", "00"}, {"..", ".."}, 1},
        {"colour 13 is a region", {"12", "21"}, {"DD", "DD"}, {"11", "11"}, 0},
        {"colour 14 is not", {"12", "21"}, {"EE", "EE"}, {"..", ".."}, 1},
        {"a block without puzzle cells is finished at once",
         {"00", "00"},
         {"00", "00"},
         {"..", ".."},
         1},
        {"the last letter of the alphabet", {"Q0", "0Q"}, {"11", "11"}, {"1.", ".1"}, 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        Brett(c.letters, c.colours);
        // CheckSudoku returns 0 in every case; its result is the marks it leaves.
        EXPECT_EQ(CheckSudoku(), 0);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(CheckWin(), c.win);
        // The check list is empty after each call, whatever the case.
        EXPECT_EQ(BuchstabenCheckListe->Count(), 0);
    }
}

// Belegt 1 and 3 both count as occupied; only 0 leaves cell (2, 3) open and loses.
TEST_F(ChecksTest, WinNeedsEveryPuzzleCellOccupied) {
    const struct {
        int belegt;
        int win;
    } cases[] = {{1, 1}, {3, 1}, {0, 0}};
    for (const auto& c : cases) {
        Brett(kSolution4, kRegions4);
        Zelle(2, 3).Belegt = c.belegt;
        CheckSudoku();
        EXPECT_EQ(CheckWin(), c.win) << "Belegt " << c.belegt;
    }
}

// Swapping 1 and 2 everywhere keeps every row, column and region free of repeats, so the win
// cannot come from comparing against Loesung.
TEST_F(ChecksTest, AnyFillingWithoutRepeatsWinsNotOnlyTheStoredOne) {
    Brett(kSolution4, kRegions4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            TSpielFeld& c = Zelle(x, y);
            c.Wert = c.Wert == 1 ? 2 : c.Wert == 2 ? 1 : c.Wert;  // swap two letters
        }
    }
    CheckSudoku();
    EXPECT_EQ(CheckWin(), 1);
}

TEST_F(ChecksTest, MarksFollowTheBoardFromCallToCall) {
    Brett(kSolution4, kRegions4);
    // Marks from before, even on an empty cell and outside the puzzle, do not survive.
    Zelle(0, 0).Doppelt = 1;
    Zelle(3, 3).Wert = 0;
    Zelle(3, 3).Doppelt = 1;
    // CheckSudoku clears every old Doppelt before marking, including the mark on the now empty
    // cell (3, 3).
    CheckSudoku();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"....", "....", "....", "...."}));

    Zelle(3, 3).Wert = 2;  // repeats the 2 of its column, and of its row and region
    CheckSudoku();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"....", "...1", "....", "..11"}));
    EXPECT_EQ(CheckWin(), 0);

    Zelle(3, 3).Wert = 1;
    CheckSudoku();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"....", "....", "....", "...."}));
    EXPECT_EQ(CheckWin(), 1);
}

// An entry that stands in the check list when the check starts takes part in the region
// test like the check's own entries, and is gone afterwards.
TEST_F(ChecksTest, EntriesLeftInTheListTakePartAndAreRemoved) {
    // The board holds only letter 1 at (0, 0) in region 1; the stale entry claims letter 1 of
    // colour 1 at (1, 1), so both cells are marked though (1, 1) is empty on the board.
    Brett({"10", "00"}, {"11", "11"});
    auto stale = TBuchstabenCheck::New();
    stale->Wert = 1;
    stale->FarbeNr = 1;
    stale->FeldX = 1;
    stale->FeldY = 1;
    CheckSudoku();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"1.", ".1"}));
    EXPECT_EQ(BuchstabenCheckListe->Count(), 0);
    // With the stale entry gone, the second call finds no repeat and clears both marks.
    CheckSudoku();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"..", ".."}));
}

// ---- against a plain reading of the rules on random boards ----

struct Cell {
    // The values written into each cell, kept apart to check the reference readings and that the
    // check changes only Doppelt.
    int wert, farbe, belegt, doppelt;
};

// For each lettered cell, every other cell with the same letter is looked at; the cell is marked
// when the two share a row or column, or when both have the same colour and that colour is in 1 to
// 13. Only (x, y) is marked here; the partner gets its mark in its own turn of the loop.
std::vector<int> ReferenceMarks(const std::vector<Cell>& cells, int w, int h) {
    std::vector<int> marks(cells.size(), 0);
    auto at = [&](int x, int y) { return static_cast<size_t>(y * w + x); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = cells[at(x, y)].wert;
            // A value of 0 or below is no letter and never marked.
            if (v <= 0) continue;
            for (int y2 = 0; y2 < h; ++y2) {
                for (int x2 = 0; x2 < w; ++x2) {
                    if ((x2 == x && y2 == y) || cells[at(x2, y2)].wert != v) continue;
                    const bool line = x2 == x || y2 == y;
                    const int f = cells[at(x, y)].farbe;
                    const bool region = f >= 1 && f <= 13 && cells[at(x2, y2)].farbe == f;
                    if (line || region) marks[at(x, y)] = 1;
                }
            }
        }
    }
    return marks;
}

// Any cell of colour above 0 that is unoccupied or marked loses; colour-0 cells never count.
int ReferenceWin(const std::vector<Cell>& cells, const std::vector<int>& marks) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].farbe > 0 && (cells[i].belegt == 0 || marks[i] == 1)) return 0;
    return 1;
}

TEST_F(ChecksTest, AgreesWithAPlainReadingOnRandomBoards) {
    // A fixed seed makes every run draw the same boards, so a failing round number can be
    // replayed.
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int w = pick(1, 12), h = pick(1, 12);
        // Few letters and colours, so that repeats are common; now and then a letter
        // beyond the alphabet.
        const int letters = pick(1, 26), colours = pick(1, 15);
        std::vector<Cell> cells;
        TSpielFeldArray feld(1, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // One cell in five is empty; Belegt and Doppelt are drawn apart from the letter,
                // giving occupied empty cells and stale marks that the check must clear.
                Cell c{pick(0, 4) == 0 ? 0 : pick(1, letters), pick(0, colours - 1), pick(0, 3),
                       pick(0, 1)};
                // About one cell in 201 gets a value from 27 to 40, beyond the last letter 26.
                if (pick(0, 200) == 0) c.wert = pick(27, 40);
                auto cell = TSpielFeld::NewStein(c.wert);
                cell->FarbeNr = c.farbe;
                cell->Belegt = c.belegt;
                cell->Doppelt = c.doppelt;
                // The same Loesung on every cell keeps the stored solution from deciding anything
                // the reference reading does not look at.
                cell->Loesung = 5;
                feld(0, x, y) = cell;
                cells.push_back(c);
            }
        }
        SpielFeld = feld;
        FeldXAnzahl = w;
        FeldYAnzahl = h;
        DataNr = 1;

        CheckSudoku();
        const std::vector<int> expected = ReferenceMarks(cells, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const TSpielFeld& c = Zelle(x, y);
                const Cell& was = cells[static_cast<size_t>(y * w + x)];
                ASSERT_EQ(c.Doppelt, expected[static_cast<size_t>(y * w + x)])
                    << "round " << round << " cell " << x << "," << y;
                // Wert, Belegt and FarbeNr must come out as they went in: the check writes only
                // Doppelt.
                ASSERT_EQ(c.Wert, was.wert) << "only Doppelt changes";
                ASSERT_EQ(c.Belegt, was.belegt) << "only Doppelt changes";
                ASSERT_EQ(c.FarbeNr, was.farbe) << "only Doppelt changes";
            }
        }
        ASSERT_EQ(CheckWin(), ReferenceWin(cells, expected)) << "round " << round;
        ASSERT_EQ(BuchstabenCheckListe->Count(), 0);
    }
}

}  // namespace
