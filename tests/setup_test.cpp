// The letter tiles and their lists, and turning a chosen block into a puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "play/ErstelleBuchstaben.h"
#include "play/Tiles.h"
#include "tests/TestSupport.h"

namespace {

// ---- tiles and their lists ----

TEST(TileListsTest, NewObjectsStandInCreationOrder) {
    // Each New adds its object to the end of its type's list, so creation order is the list order.
    StartGameTest();
    auto a = TBuchstaben::New();
    auto b = TBuchstaben::New();
    auto c = TBuchstaben::New();
    ASSERT_EQ(BuchstabenListe->Count(), 3);
    EXPECT_EQ(BuchstabenListe->ValueAtIndex(0), a);
    EXPECT_EQ(BuchstabenListe->ValueAtIndex(1), b);
    EXPECT_EQ(BuchstabenListe->ValueAtIndex(2), c);

    auto e1 = TBuchstabenCheck::New();
    auto e2 = TBuchstabenCheck::New();
    ASSERT_EQ(BuchstabenCheckListe->Count(), 2);
    EXPECT_EQ(BuchstabenCheckListe->First(), e1);
    EXPECT_EQ(BuchstabenCheckListe->Last(), e2);
    // Creating two check entries must leave the three tiles alone.
    EXPECT_EQ(BuchstabenListe->Count(), 3) << "entries go to their own list only";
}

// Lengths 0, 1, 2 and 7 cover an empty list, a single node, and longer walks.
TEST(TileListsTest, EmptyingByWalkLeavesNothingWhateverTheLength) {
    StartGameTest();
    for (int length : {0, 1, 2, 7}) {
        std::vector<TBuchstabenPtr> made;
        for (int i = 0; i < length; ++i) made.push_back(TBuchstaben::New());
        ListeLeeren(*BuchstabenListe);
        EXPECT_EQ(BuchstabenListe->Count(), 0) << length;
        EXPECT_EQ(BuchstabenListe->First(), nullptr) << length;
        // Nothing but our own handle keeps a removed tile.
        for (const auto& tile : made) EXPECT_EQ(tile.use_count(), 1) << length;
    }
}

// ---- the set-up ----

// A seed whose first draw of Rand(1, 26) is nr: the set-up's first draw is its shift.
int SeedForShift(int nr) {
    // Searches seeds 1 to 99999 in order for one whose first Rand(1, 26) equals nr; if none does,
    // the test fails and seed 0 is returned.
    for (int seed = 1; seed < 100000; ++seed) {
        SeedRnd(seed);
        if (Rand(1, 26) == nr) return seed;
    }
    ADD_FAILURE() << "no seed draws " << nr;
    return 0;
}

// Replays the first draw of a seed, so a test can know the shift without running the set-up.
int FirstDraw(int seed) {
    SeedRnd(seed);
    return Rand(1, 26);
}

// Adds the shift and wraps back into 1 to 26: 24 shifted by 5 is 29, and 29 - 26 gives 3.
int Shifted(int number, int nr) {
    return number + nr > 26 ? number + nr - 26 : number + nr;
}

// The block's cells as the menu's start leaves them.
void MenuReset() {
    // Wert takes the solution, and the occupancy, mark and fade fields are cleared, for every
    // cell.
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& c = Zelle(x, y);
            c.Wert = c.Loesung;
            c.Belegt = 0;
            c.Merk = 0;
            c.AlphaStart = 0;
            c.AlphaWert = 0.0f;
        }
    }
}

std::vector<TBuchstabenPtr> Tiles() {
    std::vector<TBuchstabenPtr> tiles;
    for (const auto& t : *BuchstabenListe) tiles.push_back(t);
    return tiles;
}

class SetupTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGameTest(); }

    // Builds the block, leaves marks an earlier game might have left (MerkWert, a
    // checkerboard of Fest), and runs the set-up with the seed.
    void Run(const std::vector<std::string>& solutions, const std::vector<std::string>& colours,
             int maxDel, int seed) {
        // The block is built and reset first, then the stale marks are written, so the set-up must
        // overwrite them.
        MakePlayedBlock(solutions, colours);
        MenuReset();
        // before_ keeps each cell as it was right before the set-up, with the stale marks, for
        // ExpectConsistentPuzzle to compare with.
        before_.assign(static_cast<size_t>(FeldXAnzahl * FeldYAnzahl), TSpielFeld{});
        for (int y = 0; y < FeldYAnzahl; ++y) {
            for (int x = 0; x < FeldXAnzahl; ++x) {
                Zelle(x, y).MerkWert = 7;
                // A checkerboard of Fest lets the checks tell cells whose Fest the set-up sets
                // from those it leaves alone.
                Zelle(x, y).Fest = (x + y) % 2;
                At(x, y) = Zelle(x, y);
            }
        }
        MaxDelNr = maxDel;
        SeedRnd(seed);
        // The set-up must return 0 in every case these tests build.
        EXPECT_EQ(ErstelleBuchstaben(), 0);
    }

    TSpielFeld& At(int x, int y) { return before_[static_cast<size_t>(y * FeldXAnzahl + x)]; }

    // A removed cell has a solution letter but no given letter left in MerkWert.
    static bool Removed(const TSpielFeld& c) { return c.MerkWert == 0 && c.Loesung > 0; }
    // Colours 1 to 13 count as regions; 0 and 14 do not, as the removal cases show.
    static bool InRegion(const TSpielFeld& c) { return c.FarbeNr >= 1 && c.FarbeNr <= 13; }

    // Everything the set-up promises about cells, tiles and lists, whatever it removed.
    void ExpectConsistentPuzzle() {
        // Removed letters are grouped by colour; the std::map keeps colours ascending, the order
        // the tiles must follow.
        std::map<int, std::vector<int>> removedLetters;  // by colour
        std::vector<int> givenLetters;                   // in scan order
        int lettered = 0;
        for (int y = 0; y < FeldYAnzahl; ++y) {
            for (int x = 0; x < FeldXAnzahl; ++x) {
                const TSpielFeld& c = Zelle(x, y);
                const TSpielFeld& old = At(x, y);
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(c.Wert, 0);
                EXPECT_EQ(c.Belegt, 0);
                // A cell whose Wert was 0 or less held no letter: it keeps its solution and Fest
                // and gets no MerkWert.
                if (old.Wert <= 0) {
                    EXPECT_EQ(c.Loesung, old.Loesung);
                    EXPECT_EQ(c.MerkWert, 0);
                    EXPECT_EQ(c.Fest, old.Fest);
                    continue;
                }
                ++lettered;
                ASSERT_GE(c.Loesung, 1);
                ASSERT_LE(c.Loesung, 26);
                if (Removed(c)) {
                    EXPECT_TRUE(InRegion(c)) << "only region cells lose letters";
                    // A removed cell is never fixed; a given one is fixed inside a region and
                    // keeps its old Fest outside.
                    EXPECT_EQ(c.Fest, 0);
                    removedLetters[c.FarbeNr].push_back(c.Loesung);
                } else {
                    EXPECT_EQ(c.MerkWert, c.Loesung);
                    EXPECT_EQ(c.Fest, InRegion(c) ? 1 : old.Fest);
                    givenLetters.push_back(c.Loesung);
                }
            }
        }
        const auto tiles = Tiles();
        // Every lettered cell, removed or given, gets exactly one tile.
        ASSERT_EQ(static_cast<int>(tiles.size()), lettered);
        // Removed tiles first, region by region in ascending colour, then the givens.
        size_t i = 0;
        for (auto& [colour, letters] : removedLetters) {
            std::vector<int> fromTiles;
            for (size_t k = 0; k < letters.size(); ++k, ++i)
                fromTiles.push_back(tiles[i]->Wert + 1);
            // Within one colour the tile order is not pinned, so both sides are sorted before
            // comparing.
            std::sort(letters.begin(), letters.end());
            std::sort(fromTiles.begin(), fromTiles.end());
            EXPECT_EQ(fromTiles, letters) << "removed tiles of colour " << colour;
        }
        for (int letter : givenLetters) {
            ASSERT_LT(i, tiles.size());
            // Given tiles must match the given letters one by one in the order the cells were
            // scanned, row by row.
            EXPECT_EQ(tiles[i++]->Wert + 1, letter) << "given tiles follow in scan order";
        }
        // Columns: alphabetical among the letters present, numbered without gaps.
        std::vector<int> present;
        for (const auto& t : tiles) present.push_back(t->Wert);
        std::sort(present.begin(), present.end());
        present.erase(std::unique(present.begin(), present.end()), present.end());
        std::string letters;
        for (int w : present) letters += Buchstaben[static_cast<size_t>(w)];
        EXPECT_EQ(strBuchstaben, letters);
        EXPECT_EQ(MaxSpalteNr, static_cast<int>(present.size()));
        for (const auto& t : tiles) {
            const auto at = std::find(present.begin(), present.end(), t->Wert);
            EXPECT_EQ(t->Spalte, static_cast<int>(at - present.begin()) + 1);
            EXPECT_EQ(t->Text, std::string(1, Buchstaben[static_cast<size_t>(t->Wert)]));
            EXPECT_EQ(t->ImFeld, 0);
            EXPECT_EQ(t->Belegt, 0);
            EXPECT_EQ(t->Move, 0);
        }
        EXPECT_EQ(BuchstabenCheckListe->Count(), 0);
        // The tile row always sits at y 680.
        EXPECT_EQ(BPosY, 680.0f);
    }

    // Counts the removed cells of each colour; colours without any removed cell are absent from
    // the map.
    std::map<int, int> RemovedPerColour() {
        std::map<int, int> removed;
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                if (Removed(Zelle(x, y))) ++removed[Zelle(x, y).FarbeNr];
        return removed;
    }

    std::vector<TSpielFeld> before_;
};

struct ShiftCase {
    int nr;
    std::vector<int> numbers;
    std::vector<int> letters;
};

// Each case is a row of numbers and the letters after the shift: with nr 5, 3 becomes 8 and 24
// wraps to 3; an empty cell (0) stays 0; with nr 26 every number stays as it is.
TEST_F(SetupTest, OneShiftTurnsNumbersIntoLetters) {
    const ShiftCase cases[] = {
        {5, {3, 24, 26, 1, 0}, {8, 3, 5, 6, 0}},
        {26, {3, 24, 26, 1, 0}, {3, 24, 26, 1, 0}},
        {1, {26, 25, 13, 0, 1}, {1, 26, 14, 0, 2}},
        {13, {13, 14, 26, 0, 1}, {26, 1, 13, 0, 14}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE("nr " + std::to_string(c.nr));
        std::string row, colours;
        for (int n : c.numbers) {
            // Numbers are written as 0 to 9, then A for 10 and on, the same coding the colours
            // use.
            row += static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
            colours += '0';  // nothing is removed: every letter stays given
        }
        // A setting of 2 is passed, but with every colour 0 no cell is a region, so all letters
        // stay given.
        Run({row}, {colours}, 2, SeedForShift(c.nr));
        for (int x = 0; x < FeldXAnzahl; ++x) {
            EXPECT_EQ(Zelle(x, 0).Loesung, c.letters[static_cast<size_t>(x)]) << x;
            EXPECT_EQ(Zelle(x, 0).MerkWert, c.letters[static_cast<size_t>(x)]) << x;
        }
        ExpectConsistentPuzzle();
    }
}

TEST_F(SetupTest, NineLettersGiveNineColumnsInAlphabeticalOrder) {
    // With a shift of 2 the numbers 1 to 9 become C to K.
    Run(kSolution9, kRegions9, 2, SeedForShift(2));
    EXPECT_EQ(strBuchstaben, "CDEFGHIJK");
    EXPECT_EQ(MaxSpalteNr, 9);
    // 52 is 412 minus 40 for each of the nine columns.
    EXPECT_EQ(BPosX, 52.0f);
    // C has Wert 2 and is column 1, so for these letters the column is Wert - 1.
    for (const auto& t : Tiles()) EXPECT_EQ(t->Spalte, t->Wert - 1) << "C is column 1";
    ExpectConsistentPuzzle();
}

// The row starts at 412 and moves 40 pixels left per column: 26 columns give 412 - 1040 = -628.
TEST_F(SetupTest, ColumnRowIsCentredByItsLetterCount) {
    const struct {
        int columns;
        float bposx;
    } cases[] = {{0, 412.0f},  {1, 372.0f},   {3, 292.0f},  {9, 52.0f},
                 {12, -68.0f}, {13, -108.0f}, {26, -628.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        std::string row, colours;
        for (int n = 1; n <= std::max(c.columns, 1); ++n) {
            // With 0 columns the row is a single empty cell, so no tile and no letter exist.
            row += c.columns == 0 ? '0' : static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
            colours += '1';
        }
        Run({row}, {colours}, 1, 99);
        EXPECT_EQ(MaxSpalteNr, c.columns);
        EXPECT_EQ(static_cast<int>(strBuchstaben.size()), c.columns);
        EXPECT_EQ(BPosX, c.bposx);
        ExpectConsistentPuzzle();
    }
}

struct RemovalCase {
    const char* what;
    std::vector<std::string> solutions, colours;
    int maxDel;
    std::map<int, int> removed;  // letters removed per colour
};

// Each case is run with three seeds, since counts per colour must not depend on the draw.
TEST_F(SetupTest, EachRegionLosesItsShare) {
    const std::map<int, int> fourEach = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4},
                                         {6, 4}, {7, 4}, {8, 4}, {9, 4}};
    const std::map<int, int> allNine = {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9},
                                        {6, 9}, {7, 9}, {8, 9}, {9, 9}};
    // With setting 5, regions of 1, 3, 5 and 7 lettered cells lose 0, 1, 2 and 3, half of each
    // rounded down; with setting 3, regions of 2 and 3 cells are emptied.
    const RemovalCase cases[] = {
        {"one per region", kSolution4, kRegions4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"setting above a region's size removes all of it, then goes on",
         {"123", "312"},
         {"112", "222"},
         3,
         {{1, 2}, {2, 3}}},
        {"50% of nine cells is four", kSolution9, kRegions9, 10, fourEach},
        {"50% counts each region's own cells",
         {"1234", "3412", "2143", "4321"},
         {"1222", "3333", "3444", "4444"},
         5,
         {{2, 1}, {3, 2}, {4, 3}}},
        {"50% counts lettered cells only", {"1230", "4500"}, {"1111", "1111"}, 5, {{1, 2}}},
        {"Alle empties every region", kSolution9, kRegions9, 9, allNine},
        {"colours 12 and 13 are regions, 0 and 14 are not",
         {"1234"},
         {"0CDE"},
         1,
         {{12, 1}, {13, 1}}},
        {"a letter at colour 0 stays given under Alle",
         {"12", "21"},
         {"01", "12"},
         2,
         {{1, 2}, {2, 1}}},
        {"no letters at all", {"00", "00"}, {"11", "11"}, 2, {}},
    };
    for (const RemovalCase& c : cases) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            Run(c.solutions, c.colours, c.maxDel, seed);
            EXPECT_EQ(RemovedPerColour(), c.removed);
            ExpectConsistentPuzzle();
            // The set-up must not change the setting it reads.
            EXPECT_EQ(MaxDelNr, c.maxDel) << "the setting is left as it was";
        }
    }
}

// With setting 9 every cell of the nine regions is removed, so all 81 tiles are removed ones and
// no cell keeps a MerkWert.
TEST_F(SetupTest, AlleLeavesNoGivenTiles) {
    Run(kSolution9, kRegions9, 9, 5);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(Zelle(x, y).MerkWert, 0) << x << "," << y;
    EXPECT_EQ(BuchstabenListe->Count(), 81);
}

// The solution letters are changed in place and MenuReset copies them into Wert, so the second
// set-up starts from the shifted letters and the shifts add.
TEST_F(SetupTest, PlayingABlockAgainShiftsItsLettersAgain) {
    MakePlayedBlock(kSolution4, kRegions4);
    const int nr1 = FirstDraw(11), nr2 = FirstDraw(12);
    for (int round : {1, 2}) {
        MenuReset();
        MaxDelNr = 2;
        SeedRnd(round == 1 ? 11 : 12);
        ErstelleBuchstaben();
        const int shift = round == 1 ? nr1 : nr1 + nr2;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int number = kSolution4[static_cast<size_t>(y)][static_cast<size_t>(x)] - '0';
                // A total shift that is a multiple of 26 is passed as 26, which Shifted maps back
                // onto the same number.
                EXPECT_EQ(Zelle(x, y).Loesung, Shifted(number, shift % 26 == 0 ? 26 : shift % 26))
                    << "round " << round << " cell " << x << "," << y;
            }
        }
        // Only this round's 16 tiles remain, not 32.
        EXPECT_EQ(BuchstabenListe->Count(), 16) << "the last game's tiles are gone";
    }
}

// Over many seeded games every cell of a region is sometimes the one removed (one per
// region) and sometimes the one left (all but one removed).
TEST_F(SetupTest, RemovalReachesEveryCellOfARegion) {
    // Setting 1 removes one cell per region and setting 8 all but one of nine, so under both every
    // cell must be removed in some of the 200 seeds and kept in others.
    for (int maxDel : {1, 8}) {
        std::vector<int> removed(81, 0);
        for (int seed = 1; seed <= 200; ++seed) {
            Run(kSolution9, kRegions9, maxDel, seed);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x)
                    if (Removed(Zelle(x, y))) ++removed[static_cast<size_t>(y * 9 + x)];
        }
        for (int i = 0; i < 81; ++i) {
            // Counts above 0 and below 200 mean the cell was removed at least once and kept at
            // least once.
            EXPECT_GT(removed[static_cast<size_t>(i)], 0) << "setting " << maxDel << ", cell " << i;
            EXPECT_LT(removed[static_cast<size_t>(i)], 200)
                << "setting " << maxDel << ", cell " << i;
        }
    }
}

}  // namespace
