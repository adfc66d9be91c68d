// The board loader against small data/ trees made by each test.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/BoardTypes.h"
#include "boards/DatenLaden.h"
#include "platform/Internal.h"
#include "startup/Globals.h"
#include "tests/TempTree.h"
#include "tests/TestNames.h"
#include "tests/TestSupport.h"

namespace {

using ::testing::ElementsAreArray;

// "534" -> "[5][3][4]"; '0'-'9', then 'A'.. for 10 and up; '#' stays as "[#]", a place
// for a value text of the test's own.
std::string Row(const std::string& digits) {
    // For example, "1A#" gives "[1][10][#]".
    std::string row;
    for (char c : digits) {
        if (c == '#')
            row += "[#]";
        else {
            row += '[';
            row += std::to_string(c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10);
            row += ']';
        }
    }
    return row;
}

// The rows of one block as strings for Row, one character per cell: solution rows first, then
// colour rows.
struct Block {
    std::vector<std::string> solutions, colours;
};

// A board file as the format asks, with LF line ends.
std::string BoardText(const std::string& line1, const std::string& line2,
                      const std::vector<Block>& blocks) {
    // The label lines are "Block n", "Loesung" and "Farben". Other tests put "-" or "any text" in
    // those places and still load, so only their position counts for the loader.
    std::string text = line1 + "\n" + line2 + "\n";
    int n = 0;
    for (const Block& block : blocks) {
        text += "Block " + std::to_string(++n) + "\nLoesung\n";
        for (const std::string& r : block.solutions) text += Row(r) + "\n";
        text += "Farben\n";
        for (const std::string& r : block.colours) text += Row(r) + "\n";
    }
    return text;
}

// The count line is taken from the number of blocks passed, so the count and the blocks always
// agree here.
std::string Board(int x, int y, const std::vector<Block>& blocks) {
    return BoardText("#Feld:" + std::to_string(x) + "," + std::to_string(y),
                     "#DataAnzahl:" + std::to_string(blocks.size()), blocks);
}

// A 3 x 2 block of values 1..3 and two colours, small enough to check cell by cell.
const Block kExample = {{"123", "312"}, {"112", "122"}};
const Block kBlock4 = {kSolution4, kRegions4};
const Block kBlock9 = {kSolution9, kRegions9};

class LoaderTest : public ::testing::Test {
  protected:
    // Each test starts from reset globals and an empty folder list for DatenLaden to fill.
    void SetUp() override {
        ResetGlobals();
        OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
    }

    // Runs the loader and keeps what it wrote to standard output and standard error.
    void Load() {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The error is kept and the captures are ended before the assertion. An assertion that
        // fires earlier would leave both streams captured.
        std::string error;
        try {
            DatenLaden();
        } catch (const RuntimeError& e) {
            error = e.what();
        }
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        // This ASSERT leaves only Load, so the test body goes on after a runtime error; later
        // checks then fail on their own.
        ASSERT_EQ(error, "") << "the loader stopped with a runtime error";
    }

    // Indices here count from 0, while OrdnerNr and DateiNr count from 1.
    static TOrdnerData& Folder(int index) { return *NotNull(OrdnerDataList->ValueAtIndex(index)); }
    static TFileData& File(int folder, int file) { return *NotNull(Folder(folder).FileData[file]); }
    // SpielFeld is indexed (block, x, y): Dim(0) is the block count, Dim(1) the columns and Dim(2)
    // the rows.
    static TSpielFeld& Cell(const TFileData& file, int block, int x, int y) {
        return *NotNull(file.SpielFeld(block, x, y));
    }
    // Wert of every cell of a block, row by row.
    static std::vector<int> Werte(const TFileData& file, int block) {
        // Row by row: for kExample this gives 1, 2, 3, 3, 1, 2.
        std::vector<int> values;
        for (int y = 0; y < file.SpielFeld.Dim(2); ++y)
            for (int x = 0; x < file.SpielFeld.Dim(1); ++x)
                values.push_back(Cell(file, block, x, y).Wert);
        return values;
    }

    // The data/ paths written through it are what DatenLaden lists, as the paths in the stderr
    // messages show.
    TempTree tree;
    std::string out, err;
};

TEST_F(LoaderTest, WorkedExampleLoadsSixCellsAndDumpsThemByteForByte) {
    // Written with CR LF, as boards made on other systems are.
    tree.Write("data/Example/e1.txt",
               "#Feld:3,2\r\n#DataAnzahl:1\r\nany text\r\nany text\r\n[1][2][3]\r\n[3][1][2]\r\n"
               "any text\r\n[1][1][2]\r\n[1][2][2]\r\n");
    Load();

    // The dump first lists each folder with its file names. Then it lists each folder again, each
    // file name followed by its blocks' solution rows as digit strings. The CR in the file does
    // not reach the values.
    EXPECT_EQ(out, CrLf({"Example", "e1.txt", "Example", "e1.txt", "123", "312"}));
    EXPECT_EQ(err, "");
    EXPECT_EQ(OrdnerAnzahl, 1);
    EXPECT_EQ(FeldXAnzahl, 3);
    EXPECT_EQ(FeldYAnzahl, 2);
    // The working size and count are those of the last file read, here the only one.
    EXPECT_EQ(DataAnzahl, 1);

    const TOrdnerData& folder = Folder(0);
    EXPECT_EQ(folder.Ordner, "Example");
    EXPECT_EQ(folder.OrdnerNr, 1);
    EXPECT_EQ(folder.DateiAnzahl, 1);
    EXPECT_EQ(folder.FeldXAnzahl, 3);
    EXPECT_EQ(folder.FeldYAnzahl, 2);
    const TFileData& file = File(0, 0);
    EXPECT_EQ(file.Dateiname, "e1.txt");
    EXPECT_EQ(file.DateiNr, 1);
    EXPECT_EQ(file.DataAnzahl, 1);
    ASSERT_EQ(file.SpielFeld.Dim(0), 1);
    ASSERT_EQ(file.SpielFeld.Dim(1), 3);
    ASSERT_EQ(file.SpielFeld.Dim(2), 2);
    // A file whose size matches its folder is playable.
    EXPECT_TRUE(DateiSpielbar(folder, file));

    const int werte[2][3] = {{1, 2, 3}, {3, 1, 2}};
    const int farben[2][3] = {{1, 1, 2}, {1, 2, 2}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            const TSpielFeld& c = Cell(file, 0, x, y);
            EXPECT_EQ(c.Wert, werte[y][x]);
            EXPECT_EQ(c.Loesung, werte[y][x]);
            EXPECT_EQ(c.Belegt, 1);
            EXPECT_EQ(c.FarbeNr, farben[y][x]);
            // Besides the values read, every cell starts with MerkWert 0, Fest 0 and AlphaWert 1.
            EXPECT_EQ(c.MerkWert, 0);
            EXPECT_EQ(c.Fest, 0);
            EXPECT_EQ(c.AlphaWert, 1.0f);
        }
    }
}

TEST_F(LoaderTest, PlayedBoardIsTheFilesOwnCells) {
    tree.Write("data/Example/e1.txt", Board(3, 2, {kExample}));
    Load();
    TFileData& file = File(0, 0);

    // Assigning the file's array to SpielFeld shares its cells: a change made through Zelle for
    // block 1 shows in the file's block 0, and SameAs confirms the two hold the same cells.
    SpielFeld = file.SpielFeld;
    DataNr = 1;
    Zelle(2, 1).Wert = 9;
    EXPECT_EQ(Cell(file, 0, 2, 1).Wert, 9);
    EXPECT_TRUE(SpielFeld.SameAs(file.SpielFeld));
}

TEST_F(LoaderTest, SeveralBlocksAreDumpedBlockAfterBlock) {
    tree.Write("data/Mini/m.txt",
               Board(4, 4, {kBlock4, {{"4321", "2143", "3412", "1234"}, kRegions4}}));
    Load();
    // The second block's rows follow the first block's under the same file name.
    EXPECT_EQ(out, CrLf({"Mini", "m.txt", "Mini", "m.txt", "1234", "3412", "2143", "4321", "4321",
                         "2143", "3412", "1234"}));
    EXPECT_EQ(File(0, 0).DataAnzahl, 2);
    // Block index 1 is the second block, whose first value is 4 and whose last colour is 4.
    EXPECT_EQ(Cell(File(0, 0), 1, 0, 0).Wert, 4);
    EXPECT_EQ(Cell(File(0, 0), 1, 3, 3).FarbeNr, 4);
}

// The files are written out of order, so the numbering can only come from name order. The expected
// order is that of the names' bytes: 0xC3 puts the UTF-8 folder after "Zwei", and a.txt comes
// before b.txt even though b.txt was written first.
TEST_F(LoaderTest, FoldersAndFilesAreNumberedInListingOrderAndNamesKeepTheirBytes) {
    tree.Write("data/Zwei/b.txt", Board(3, 2, {kExample}));
    tree.Write("data/Zwei/a.txt", Board(3, 2, {kExample}));
    tree.Write("data/Eins/x.txt", Board(3, 2, {kExample}));
    tree.Write(
        "data/\xC3\x9C"
        "bung/gr\xC3\xB6\xC3\x9F"
        "e.txt",
        Board(3, 2, {kExample}));
    Load();

    EXPECT_EQ(OrdnerAnzahl, 3);
    ASSERT_EQ(OrdnerDataList->Count(), 3);
    const std::vector<std::string> ordner = {"Eins", "Zwei",
                                             "\xC3\x9C"
                                             "bung"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Folder(i).Ordner, ordner[i]);
        EXPECT_EQ(Folder(i).OrdnerNr, i + 1);
        // DateiAnzahl always matches the length of FileData.
        EXPECT_EQ(Folder(i).DateiAnzahl, Folder(i).FileData.Length());
    }
    EXPECT_EQ(File(1, 0).Dateiname, "a.txt");
    EXPECT_EQ(File(1, 0).DateiNr, 1);
    EXPECT_EQ(File(1, 1).Dateiname, "b.txt");
    EXPECT_EQ(File(1, 1).DateiNr, 2);

    const std::vector<std::string> rows = {"123", "312"};
    std::vector<std::string> expected = {"Eins",
                                         "x.txt",
                                         "Zwei",
                                         "a.txt",
                                         "b.txt",
                                         "\xC3\x9C"
                                         "bung",
                                         "gr\xC3\xB6\xC3\x9F"
                                         "e.txt",
                                         "Eins",
                                         "x.txt",
                                         "123",
                                         "312",
                                         "Zwei",
                                         "a.txt",
                                         "123",
                                         "312",
                                         "b.txt",
                                         "123",
                                         "312",
                                         "\xC3\x9C"
                                         "bung",
                                         "gr\xC3\xB6\xC3\x9F"
                                         "e.txt",
                                         "123",
                                         "312"};
    // The names pass to the dump with their bytes unchanged.
    EXPECT_EQ(out, CrLf(expected));
}

// ---- rows and value texts ----

struct RowCase {
    // The solution row line exactly as written to the file.
    std::string row;
    // The column count written as "#Feld:x,1".
    int x;
    // The Wert each of the x cells should get, left to right.
    std::vector<int> values;
};

// Lets gtest name a failing case by its row text and width.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.row) << ", x " << c.x;
}

class RowTest : public LoaderTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, TakesExactlyXValuesFromTheRow) {
    const RowCase& c = GetParam();
    // One colour of 1 per column, so the colour row always fits the width.
    const std::string colours(static_cast<size_t>(c.x), '1');
    // A one-row board with "-" as its label lines, so only the row under test varies.
    tree.Write("data/R/r.txt", "#Feld:" + std::to_string(c.x) + ",1\n#DataAnzahl:1\n-\n-\n" +
                                   c.row + "\n-\n" + Row(colours) + "\n");
    Load();
    EXPECT_EQ(err, "");
    EXPECT_THAT(Werte(File(0, 0), 0), ElementsAreArray(c.values));
    // The colour row is read correctly whatever the solution row held, so a bad row does not shift
    // the following lines.
    for (int x = 0; x < c.x; ++x) EXPECT_EQ(Cell(File(0, 0), 0, x, 0).FarbeNr, 1);
}

// A short row fills up with 0, a long row drops its extra values, and an empty row gives all
// zeros. In value texts, leading blanks, tabs and '+' are skipped, and leading zeros and trailing
// text are ignored. A leading letter or an empty text gives 0. '$' reads the digits in base 16 and
// '%' in base 2, so "$1A" is 26 and "%101" is 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowTest,
    ::testing::Values(RowCase{"[12][3]", 2, {12, 3}}, RowCase{"[1][2]", 3, {1, 2, 0}},
                      RowCase{"[1][2][3][4]", 3, {1, 2, 3}}, RowCase{"", 3, {0, 0, 0}},
                      RowCase{"[26][1][0]", 3, {26, 1, 0}},
                      // Value texts between the brackets.
                      RowCase{"[ 7]", 1, {7}}, RowCase{"[+7]", 1, {7}}, RowCase{"[07]", 1, {7}},
                      RowCase{"[7x]", 1, {7}}, RowCase{"[x7]", 1, {0}}, RowCase{"[]", 1, {0}},
                      RowCase{"[$1A]", 1, {26}}, RowCase{"[%101]", 1, {5}},
                      RowCase{"[\t9]", 1, {9}}),
    [](const auto& p) { return TestName(p.param.row, "x" + std::to_string(p.param.x)); });

// ---- the header lines ----

struct HeaderCase {
    // Names the case for gtest.
    const char* name;
    // The first line of the file; the second is always "#DataAnzahl:1".
    std::string line1;
    // The columns and rows the loader should take from it.
    int x, y;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.line1);
}

class HeaderTest : public LoaderTest, public ::testing::WithParamInterface<HeaderCase> {};

// A zero side leaves the file without cells, and such a file is not playable.
TEST_P(HeaderTest, SizeLineGivesColumnsAndRows) {
    const HeaderCase& c = GetParam();
    tree.Write("data/H/h.txt", BoardText(c.line1, "#DataAnzahl:1", {kExample}));
    Load();
    EXPECT_EQ(err, "");
    EXPECT_EQ(FeldXAnzahl, c.x);
    EXPECT_EQ(FeldYAnzahl, c.y);
    EXPECT_EQ(Folder(0).FeldXAnzahl, c.x);
    EXPECT_EQ(Folder(0).FeldYAnzahl, c.y);
    const TFileData& file = File(0, 0);
    EXPECT_EQ(file.DataAnzahl, 1);
    // Only a size with both sides at least 1 gets cells.
    if (c.x >= 1 && c.y >= 1) {
        EXPECT_EQ(file.SpielFeld.Dim(1), c.x);
        EXPECT_EQ(file.SpielFeld.Dim(2), c.y);
    } else {
        EXPECT_TRUE(file.SpielFeld.Empty());
        EXPECT_FALSE(DateiSpielbar(Folder(0), file));
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderTest,
                         ::testing::Values(HeaderCase{"Plain", "#Feld:3,2", 3, 2},
                                           HeaderCase{"WithinText", "Brett #Feld:3,2 Ende", 3, 2},
                                           HeaderCase{"SpacedOut", "#Feld: 3 , 2", 3, 2},
                                           HeaderCase{"NoRows", "#Feld:9", 9, 0},
                                           // The first ":" of the line counts, not the
                                           // one of "#Feld:".
                                           HeaderCase{"EarlierColon", "x:#Feld:3,2", 0, 2}),
                         [](const auto& p) { return TestName(p.param.name); });

TEST_F(LoaderTest, BlockCountAnywhereInLineTwoAndBelowOneGivesNoBlock) {
    tree.Write("data/A/a.txt",
               BoardText("#Feld:3,2", "Anzahl #DataAnzahl: 2", {kExample, kExample}));
    // A count of 0 with no blocks written gives no cells.
    tree.Write("data/B/b.txt", BoardText("#Feld:4,4", "#DataAnzahl:0", {}));
    Load();
    EXPECT_EQ(File(0, 0).DataAnzahl, 2);
    EXPECT_EQ(File(1, 0).DataAnzahl, 0);
    EXPECT_TRUE(File(1, 0).SpielFeld.Empty());
    // A file without blocks still gives its folder its size.
    EXPECT_EQ(Folder(1).FeldXAnzahl, 4);
    // The working count is that of the last file read, B's 0.
    EXPECT_EQ(DataAnzahl, 0);
}

// b.txt has no size line, so it takes the 4 x 4 read from a.txt. The working size carries over
// from one folder to the next.
TEST_F(LoaderTest, FileWithoutSizeLineTakesTheSizeReadBeforeItAlsoFromAnotherFolder) {
    tree.Write("data/A/a.txt", Board(4, 4, {kBlock4}));
    tree.Write("data/B/b.txt", BoardText("Ohne Gr\xC3\xB6\xC3\x9F"
                                         "e",
                                         "#DataAnzahl:1", {kBlock4}));
    Load();
    EXPECT_EQ(Folder(1).FeldXAnzahl, 4);
    EXPECT_EQ(Folder(1).FeldYAnzahl, 4);
    EXPECT_THAT(Werte(File(1, 0), 0),
                ElementsAreArray({1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1}));
    EXPECT_TRUE(DateiSpielbar(Folder(1), File(1, 0)));
}

// With nothing read before it, the working size is 0, so the file gets no cells and the dump has
// no rows for it.
TEST_F(LoaderTest, FirstFileWithoutSizeLineHasAnEmptyBoard) {
    tree.Write("data/A/a.txt", BoardText("Brett", "#DataAnzahl:1", {kBlock4}));
    Load();
    EXPECT_EQ(FeldXAnzahl, 0);
    EXPECT_TRUE(File(0, 0).SpielFeld.Empty());
    EXPECT_EQ(out, CrLf({"A", "a.txt", "A", "a.txt"}));
}

// The folder takes the size of its last file, 4 x 4, yet the larger 9 x 9 file is still playable.
// The dump goes by the folder's size: each 9 x 9 block shows only its first 4 rows cut to 4
// digits, such as "5346" from "534678912".
TEST_F(LoaderTest, NineByNineThenFourByFourFolderIsFourByFour) {
    tree.Write("data/Mix/a9.txt", Board(9, 9, {kBlock9, kBlock9}));
    tree.Write("data/Mix/b4.txt", Board(4, 4, {kBlock4}));
    Load();
    const TOrdnerData& folder = Folder(0);
    EXPECT_EQ(folder.FeldXAnzahl, 4);
    EXPECT_EQ(folder.FeldYAnzahl, 4);
    EXPECT_EQ(File(0, 0).SpielFeld.Dim(1), 9);
    EXPECT_TRUE(DateiSpielbar(folder, File(0, 0)));
    EXPECT_TRUE(DateiSpielbar(folder, File(0, 1)));
    EXPECT_EQ(out,
              CrLf({"Mix", "a9.txt", "b4.txt", "Mix", "a9.txt", "5346", "6721", "1983", "8597",
                    "5346", "6721", "1983", "8597", "b4.txt", "1234", "3412", "2143", "4321"}));
}

// Here the folder is 9 x 9 and the 4 x 4 file is not playable. Its dump frame is 9 rows: 4 rows of
// its own 4 digits, then 5 empty lines, because it has no cells there.
TEST_F(LoaderTest, FileSmallerThanItsFolderDumpsOnlyTheCellsItHas) {
    tree.Write("data/Mix/a4.txt", Board(4, 4, {kBlock4}));
    tree.Write("data/Mix/b9.txt", Board(9, 9, {kBlock9}));
    Load();
    const TOrdnerData& folder = Folder(0);
    EXPECT_EQ(folder.FeldXAnzahl, 9);
    EXPECT_FALSE(DateiSpielbar(folder, File(0, 0)));
    EXPECT_TRUE(DateiSpielbar(folder, File(0, 1)));
    std::vector<std::string> expected = {"Mix",  "a4.txt", "b9.txt", "Mix",  "a4.txt",
                                         "1234", "3412",   "2143",   "4321", "",
                                         "",     "",       "",       "",     "b9.txt"};
    expected.insert(expected.end(), kSolution9.begin(), kSolution9.end());
    EXPECT_EQ(out, CrLf(expected));
}

// The file ends after one solution row. The remaining rows and the whole second block read as 0,
// yet every cell is still made with Belegt 1. The dump shows 2 blocks x 2 rows.
TEST_F(LoaderTest, FileEndingEarlyReadsTheMissingValuesAsZero) {
    tree.Write("data/A/a.txt", "#Feld:3,2\n#DataAnzahl:2\n-\n-\n[1][2][3]");
    Load();
    const TFileData& file = File(0, 0);
    EXPECT_THAT(Werte(file, 0), ElementsAreArray({1, 2, 3, 0, 0, 0}));
    EXPECT_THAT(Werte(file, 1), ElementsAreArray({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Cell(file, 1, 2, 1).FarbeNr, 0);
    EXPECT_EQ(Cell(file, 1, 2, 1).Belegt, 1);
    EXPECT_EQ(out, CrLf({"A", "a.txt", "A", "a.txt", "123", "000", "000", "000"}));
}

// a.txt's 3 x 2 block is dumped in the folder's 4 x 4 frame, so two empty lines follow its rows.
// b.txt, without a count, dumps no rows. c.txt, without a size line, takes 4 x 4 from b.txt.
TEST_F(LoaderTest, FileWithoutBlockCountAfterACountedFileStoresNothing) {
    tree.Write("data/F/a.txt", Board(3, 2, {kExample}));
    // Its size line still sets the working size, and its block lines are consumed.
    tree.Write("data/F/b.txt", BoardText("#Feld:4,4", "keine Anzahl", {kBlock4}));
    tree.Write("data/F/c.txt", BoardText("ohne Feld", "#DataAnzahl:1", {kBlock4}));
    Load();
    EXPECT_EQ(err, "");
    const TFileData& b = File(0, 1);
    EXPECT_EQ(b.DataAnzahl, 0);
    EXPECT_TRUE(b.SpielFeld.Empty());
    EXPECT_EQ(File(0, 2).SpielFeld.Dim(1), 4);
    EXPECT_EQ(Folder(0).FeldXAnzahl, 4);  // from c.txt, the last file with a count
    EXPECT_EQ(out, CrLf({"F", "a.txt", "b.txt", "c.txt", "F", "a.txt", "123", "312", "", "",
                         "b.txt", "c.txt", "1234", "3412", "2143", "4321"}));
}

TEST_F(LoaderTest, FileThatCannotBeOpenedIsNamedTwiceAndChangesNothing) {
    tree.Write("data/F/a.txt", Board(3, 2, {kExample}));
    // A subfolder and a link to nothing are listed and numbered like files, but they cannot be
    // read.
    tree.MakeDir("data/F/b-ordner");
    tree.Link(tree.Root() / "nirgends", "data/F/c-verweis");
    Load();
    EXPECT_EQ(err, "");
    ASSERT_EQ(Folder(0).DateiAnzahl, 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(File(0, i).DataAnzahl, 0);
        EXPECT_TRUE(File(0, i).SpielFeld.Empty());
        EXPECT_EQ(File(0, i).DateiNr, i + 1);
    }
    // The entries that cannot be read leave the working size and count at a.txt's values.
    EXPECT_EQ(FeldXAnzahl, 3);
    EXPECT_EQ(DataAnzahl, 1);
    EXPECT_EQ(out, CrLf({"F", "a.txt", "b-ordner", "c-verweis", "F", "a.txt", "123", "312",
                         "b-ordner", "c-verweis"}));
}

TEST_F(LoaderTest, FifoInABoardFolderIsSkippedAndTheOtherFilesLoad) {
    tree.Write("data/F/a.txt", Board(3, 2, {kExample}));
    tree.Write("data/F/c.txt", Board(3, 2, {{{"231", "123"}, {"112", "122"}}}));
    const std::string fifo = (tree.Root() / "data/F/b-fifo").string();
    // Made in the board folder next to two readable files.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer keeps it open with a whole board waiting in it, so reading it would not
    // block: it is left alone all the same, as any entry that is no regular file.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string waiting = Board(3, 2, {kExample});
    // The whole board must be in the pipe, or the test would not show that the loader skips an
    // entry it could read.
    ASSERT_EQ(write(writer, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
    Load();
    // Closed only after the load, so the writer stays open during it.
    close(writer);

    ASSERT_EQ(Folder(0).DateiAnzahl, 3);
    EXPECT_EQ(File(0, 1).Dateiname, "b-fifo");
    EXPECT_EQ(File(0, 1).DataAnzahl, 0);
    EXPECT_TRUE(File(0, 1).SpielFeld.Empty());
    EXPECT_EQ(File(0, 2).DataAnzahl, 1);
    // The fifo is listed and dumped by name, and c.txt after it still loads its own block.
    EXPECT_EQ(out, CrLf({"F", "a.txt", "b-fifo", "c.txt", "F", "a.txt", "123", "312", "b-fifo",
                         "c.txt", "231", "123"}));
}

TEST_F(LoaderTest, NamesThatAreNoUtf8AreDumpedAsLatin1AndTheirBoardsRead) {
    // A folder named with the single byte 0xE4 and a file "gr\xF6\xDF" (Latin-1 "groß"),
    // as old archives unpack them.
    tree.Write("data/\xE4/gr\xF6\xDF", Board(3, 2, {kExample}));
    Load();
    const std::string ae = "\xC3\xA4", gross = "gr\xC3\xB6\xC3\x9F";
    EXPECT_EQ(Folder(0).Ordner, ae);
    EXPECT_EQ(File(0, 0).Dateiname, gross);
    EXPECT_EQ(File(0, 0).DataAnzahl, 1);
    EXPECT_EQ(Werte(File(0, 0), 0), (std::vector<int>{1, 2, 3, 3, 1, 2}));
    EXPECT_EQ(out, CrLf({ae, gross, ae, gross, "123", "312"}));
}

TEST_F(LoaderTest, PlainFileInDataIsABoardWithoutFiles) {
    tree.Write("data/A/a.txt", Board(3, 2, {kExample}));
    // A plain file directly in data/ becomes a folder entry of its own, numbered like the others,
    // with no files.
    tree.Write("data/B-liesmich.txt", "kein Brett\n");
    Load();
    EXPECT_EQ(OrdnerAnzahl, 2);
    EXPECT_EQ(Folder(1).Ordner, "B-liesmich.txt");
    EXPECT_EQ(Folder(1).OrdnerNr, 2);
    EXPECT_EQ(Folder(1).DateiAnzahl, 0);
    EXPECT_EQ(Folder(1).FileData.Length(), 0);
    EXPECT_EQ(out,
              CrLf({"A", "a.txt", "B-liesmich.txt", "A", "a.txt", "123", "312", "B-liesmich.txt"}));
}

TEST_F(LoaderTest, EmptyDataGivesNoBoardAndNoOutput) {
    // A data/ folder with nothing in it gives no folders and an empty dump.
    tree.MakeDir("data");
    Load();
    EXPECT_EQ(OrdnerAnzahl, 0);
    EXPECT_EQ(OrdnerDataList->Count(), 0);
    EXPECT_EQ(out, "");
}

TEST_F(LoaderTest, DataThatCannotBeListedStopsWithARuntimeError) {
    for (bool plainFile : {false, true}) {
        SCOPED_TRACE(plainFile ? "data is a file" : "no data");
        // Removed first, so the first pass has no data/ at all and the second has a plain file in
        // its place.
        tree.Remove("data");
        if (plainFile) tree.Write("data", "");
        try {
            DatenLaden();
            // Reached only when DatenLaden returns normally.
            ADD_FAILURE() << "no runtime error";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "failed to read current directory");
        }
        // The failure leaves no folders behind.
        EXPECT_EQ(OrdnerDataList->Count(), 0);
        EXPECT_EQ(OrdnerAnzahl, 0);
    }
}

// ---- files outside the format are turned away ----

struct RejectCase {
    // Names the case for gtest.
    const char* name;
    // The whole text of the rejected file.
    std::string text;
    // The message after "path: " on standard error.
    std::string reason;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class RejectTest : public LoaderTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(RejectTest, FileIsTurnedAwayLikeOneThatCannotBeOpened) {
    const RejectCase& c = GetParam();
    tree.Write("data/Klassisch/k0.txt", Board(3, 2, {kExample}));
    tree.Write("data/Klassisch/k1.txt", c.text);
    tree.Write("data/Klassisch/k2.txt", BoardText("ohne Feld", "#DataAnzahl:1", {kExample}));
    Load();

    EXPECT_EQ(err, "data/Klassisch/k1.txt: " + c.reason + "\n");
    const TFileData& rejected = File(0, 1);
    EXPECT_EQ(rejected.DataAnzahl, 0);
    EXPECT_TRUE(rejected.SpielFeld.Empty());
    EXPECT_FALSE(DateiSpielbar(Folder(0), rejected));
    // The next file still sees the size and count from before the rejected one.
    EXPECT_EQ(Folder(0).FeldXAnzahl, 3);
    EXPECT_EQ(Folder(0).FeldYAnzahl, 2);
    EXPECT_EQ(FeldXAnzahl, 3);
    EXPECT_EQ(DataAnzahl, 1);
    EXPECT_TRUE(DateiSpielbar(Folder(0), File(0, 2)));
    // Turned-away k1.txt is still listed and dumped by name, with no rows.
    EXPECT_EQ(out, CrLf({"Klassisch", "k0.txt", "k1.txt", "k2.txt", "Klassisch", "k0.txt", "123",
                         "312", "k1.txt", "k2.txt", "123", "312"}));
}

// A 9 x 9 file of two blocks with the value in column 5 of one row replaced by a text.
std::string NineWith(int block, bool colour, int row, const std::string& value) {
    // block and row count from 0 here, but the messages count from 1: block 1 and row 3 of the
    // colours give "block 2, row 4".
    std::vector<Block> blocks = {kBlock9, kBlock9};
    Block& b = blocks[static_cast<size_t>(block)];
    (colour ? b.colours : b.solutions)[static_cast<size_t>(row)][4] = '#';
    std::string text = Board(9, 9, blocks);
    return text.replace(text.find("[#]"), 3, "[" + value + "]");
}

// Colours must lie in 0..12 and solution numbers in 0..26; "$1B" reads as 27, and the 'X' in "3X2"
// becomes 88 - 65 + 10 = 33. The limits are 64 per side, 10000 blocks and 1000000 cells: 64 x 64 x
// 245 = 1003520 is too many, while 244 blocks give 999424. A file with no count is measured as 1
// block.
INSTANTIATE_TEST_SUITE_P(
    Rejects, RejectTest,
    ::testing::Values(
        RejectCase{"Colour13", NineWith(1, true, 3, "13"),
                   "colour 13 in block 2, row 4 is outside 0 to 12"},
        RejectCase{"ColourNegative", NineWith(0, true, 8, "-1"),
                   "colour -1 in block 1, row 9 is outside 0 to 12"},
        RejectCase{"Solution27", NineWith(0, false, 0, "$1B"),
                   "solution number 27 in block 1, row 1 is outside 0 to 26"},
        RejectCase{"SolutionNegative", NineWith(1, false, 5, "-7"),
                   "solution number -7 in block 2, row 6 is outside 0 to 26"},
        // Values are checked also where they would be stored nowhere.
        RejectCase{"WithoutBlockCount",
                   BoardText("#Feld:3,2", "keine Anzahl", {{{"123", "3X2"}, {"112", "122"}}}),
                   "solution number 33 in block 1, row 2 is outside 0 to 26"},
        RejectCase{
            "TooWide", Board(65, 1, {}),
            "board of 65 x 1 cells and 0 block(s) exceeds the limit of 64 x 64 cells, 10000 blocks "
            "and 1000000 cells in all"},
        RejectCase{
            "TooManyBlocks", BoardText("#Feld:1,1", "#DataAnzahl:10001", {}),
            "board of 1 x 1 cells and 10001 block(s) exceeds the limit of 64 x 64 cells, 10000 "
            "blocks and 1000000 cells in all"},
        RejectCase{
            "TooManyCells", BoardText("#Feld:64,64", "#DataAnzahl:245", {}),
            "board of 64 x 64 cells and 245 block(s) exceeds the limit of 64 x 64 cells, 10000 "
            "blocks and 1000000 cells in all"},
        // Sides far past the limit, whose product of cells does not fit in 64 bits.
        RejectCase{"SidesWhoseCellsOverflow",
                   BoardText("#Feld:2147483647,2147483647", "#DataAnzahl:3", {}),
                   "board of 2147483647 x 2147483647 cells and 3 block(s) exceeds the limit of 64 "
                   "x 64 cells, 10000 blocks and 1000000 cells in all"},
        RejectCase{"HugeSizeWithoutBlocks", BoardText("#Feld:2000000000,9", "keine Anzahl", {}),
                   "board of 2000000000 x 9 cells and 1 block(s) exceeds the limit of 64 x 64 "
                   "cells, 10000 "
                   "blocks and 1000000 cells in all"}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return TestName(p.param.name); });

TEST_F(LoaderTest, FilesAtTheLimitsLoad) {
    // 64 columns and 10000 blocks are exactly at the limits and load.
    tree.Write("data/A/wide.txt", BoardText("#Feld:64,1", "#DataAnzahl:1", {}));
    tree.Write("data/B/many.txt", BoardText("#Feld:1,1", "#DataAnzahl:10000", {}));
    Load();
    EXPECT_EQ(err, "");
    EXPECT_EQ(File(0, 0).SpielFeld.Dim(1), 64);
    EXPECT_EQ(File(1, 0).DataAnzahl, 10000);
    // With no rows written, even the last block's cells read as 0.
    EXPECT_EQ(Cell(File(1, 0), 9999, 0, 0).Wert, 0);
}

TEST_F(LoaderTest, RowPastTheLongestLineReadEndsThereAndTheNextRowIsTheNextLine) {
    // Blanks inside the row push its third value past what a line keeps.
    std::string text = "#Feld:3,2\n#DataAnzahl:1\n-\n-\n[1][2]";
    // The run of blanks alone is kMaxLineLength long, so "[3]" lies past the cut whatever the
    // limit counts.
    text += std::string(kMaxLineLength, ' ');
    text += "[3]\n[3][1][2]\n-\n[1][1][2]\n[1][2][2]\n";
    tree.Write("data/L/l.txt", text);
    Load();
    EXPECT_EQ(err, "");
    // The third value reads 0, and the rest of the cut line is not taken as a row: the next row is
    // "[3][1][2]", and the colour rows stay in place, the last colour being 2.
    EXPECT_THAT(Werte(File(0, 0), 0), ElementsAreArray({1, 2, 0, 3, 1, 2}));
    EXPECT_EQ(Cell(File(0, 0), 0, 2, 1).FarbeNr, 2);
}

// ---- the cells of all files together ----

TEST_F(LoaderTest, FilesPastTheCellsLeftForAllFilesAreTurnedAwayAndSmallerOnesStillLoad) {
    // 28 bytes that ask for 999,424 cells. Of the 4,000,000 for all files, four such files
    // take all but 2,304.
    const std::string gross = BoardText("#Feld:64,64", "#DataAnzahl:244", {});
    // Turned away for a value once its cells were made: it keeps none of them.
    tree.Write("data/A/0-falsch.txt", gross + "-\n-\n[27]\n");
    // Five more of the same. Four of them take 4 x 999424 = 3997696 cells, leaving 2304, so 5.txt
    // is turned away.
    for (int i = 1; i <= 5; ++i) tree.Write("data/A/" + std::to_string(i) + ".txt", gross);
    // Smaller files after it still load as long as they fit, up to the last cell.
    tree.Write("data/B/b.txt", Board(3, 2, {kExample}));                         // 2,298 left
    tree.Write("data/C/c.txt", BoardText("#Feld:1,1", "#DataAnzahl:2297", {}));  // 1 left
    // Needs 2 cells of the 1 left and is turned away.
    tree.Write("data/D/d.txt", BoardText("#Feld:2,1", "#DataAnzahl:1", {}));
    // Needs exactly the last cell and loads.
    tree.Write("data/E/e.txt", BoardText("#Feld:1,1", "#DataAnzahl:1", {}));
    Load();

    // Appended piece by piece: "literal" + std::string trips GCC 12's -Wrestrict.
    const std::string left = " left of the 4000000 cells for all board files\n";
    // The messages come in load order. 0-falsch.txt reports its value, not the cells, because it
    // got its cells first.
    std::string expected =
        "data/A/0-falsch.txt: solution number 27 in block 1, row 1 is outside 0 to 26\n";
    expected += "data/A/5.txt: board of 64 x 64 cells and 244 block(s) needs 999424 cells, ";
    expected += "more than the 2304";
    expected += left;
    expected += "data/D/d.txt: board of 2 x 1 cells and 1 block(s) needs 2 cells, ";
    expected += "more than the 1";
    expected += left;
    EXPECT_EQ(err, expected);
    // A/1 to A/4 load, and so do B, C and E.
    struct Expected {
        int folder, file, blocks;
    };
    // Folder 0 holds 0-falsch.txt and 1.txt to 5.txt in that order. Turned-away files keep no
    // blocks and no cells.
    for (const Expected& e :
         {Expected{0, 0, 0}, Expected{0, 1, 244}, Expected{0, 4, 244}, Expected{0, 5, 0},
          Expected{1, 0, 1}, Expected{2, 0, 2297}, Expected{3, 0, 0}, Expected{4, 0, 1}}) {
        const TFileData& file = File(e.folder, e.file);
        SCOPED_TRACE(Folder(e.folder).Ordner + "/" + file.Dateiname);
        EXPECT_EQ(file.DataAnzahl, e.blocks);
        EXPECT_EQ(file.SpielFeld.Dim(0), e.blocks);
    }
    EXPECT_THAT(Werte(File(1, 0), 0), ElementsAreArray({1, 2, 3, 3, 1, 2}));
    // d.txt is D's only file, and being turned away it gives the folder no size.
    EXPECT_EQ(Folder(3).FeldXAnzahl, 0);
}

// ---- files that end early ----

// What a load leaves for the menu, the game and the files after it: the working values,
// every folder's size and every cell the loader sets, as text.
std::string Loaded() {
    // The working values come first, so a difference in what a file leaves for the next one shows
    // too.
    std::string t = "working " + std::to_string(FeldXAnzahl) + "x" + std::to_string(FeldYAnzahl) +
                    "/" + std::to_string(DataAnzahl) + "\n";
    for (const TOrdnerDataPtr& ordner : *OrdnerDataList) {
        t += ordner->Ordner + " " + std::to_string(ordner->FeldXAnzahl) + "x" +
             std::to_string(ordner->FeldYAnzahl) + "\n";
        // Goes by DateiAnzahl, so any file entry beyond it is left out.
        for (int i = 0; i < ordner->DateiAnzahl; ++i) {
            const TFileData& datei = *NotNull(ordner->FileData[i]);
            const TSpielFeldArray& z = datei.SpielFeld;
            t += datei.Dateiname + " " + std::to_string(datei.DataAnzahl) + " blocks, cells " +
                 std::to_string(z.Dim(0)) + "x" + std::to_string(z.Dim(1)) + "x" +
                 std::to_string(z.Dim(2)) + ":";
            // Every cell of every block in block, row, column order, each written as
            // Wert/Belegt/Loesung/FarbeNr.
            for (int j = 0; j < z.Dim(0); ++j)
                for (int y = 0; y < z.Dim(2); ++y)
                    for (int x = 0; x < z.Dim(1); ++x) {
                        const TSpielFeld& c = *NotNull(z(j, x, y));
                        // Piece by piece: "literal" + std::string trips GCC 12's -Wrestrict.
                        t += ' ';
                        t += std::to_string(c.Wert) + "/" + std::to_string(c.Belegt) + "/" +
                             std::to_string(c.Loesung) + "/" + std::to_string(c.FarbeNr);
                    }
            t += "\n";
        }
    }
    return t;
}

// Names the case for gtest.
struct CutCase {
    const char* name;
    std::string before;  // the file before the cut one; none when empty
    // The text of the file that ends early.
    std::string cut;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class CutTest : public LoaderTest, public ::testing::WithParamInterface<CutCase> {
  protected:
    // The folder: the file before, the cut one as given, and one without a size line
    // after it, which goes by what the cut file left.
    void LoadWith(const std::string& cut) {
        // Everything is reset and data/ is rebuilt, so a second call in the same test starts like
        // the first.
        ResetGlobals();
        OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
        tree.Remove("data");
        if (!GetParam().before.empty()) tree.Write("data/A/0-vorher.txt", GetParam().before);
        tree.Write("data/A/1-kurz.txt", cut);
        // 2-danach.txt has no size line, so its cells show the size the cut file left behind.
        tree.Write("data/A/2-danach.txt", BoardText("ohne Feld", "#DataAnzahl:1", {kBlock4}));
        Load();
    }
};

TEST_P(CutTest, FileEndingEarlyLoadsAsIfPaddedWithEmptyLines) {
    const CutCase& c = GetParam();
    LoadWith(c.cut);
    // Copied before the second load replaces out and err.
    const std::string cutOut = out, cutErr = err, cutLoaded = Loaded();
    // More empty lines than any of the files asks for.
    LoadWith(c.cut + std::string(40000, '\n'));
    // The padded file must leave the same cells, dump and messages, so an early end reads exactly
    // like empty lines.
    EXPECT_EQ(cutLoaded, Loaded());
    EXPECT_EQ(cutOut, out);
    EXPECT_EQ(cutErr, err);
}

// Few blocks, so that the cells compared stay few.
const std::string kWideHeader = "#Feld:64,64\n#DataAnzahl:5\n";

// The cuts fall after the header, inside a row or an unfinished value, after a CR, before or
// inside the colour part, and inside a second block. Some cases have an empty file or a
// header-only file after a file of large or row-less sizes. Some files have no size line or no
// count.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutTest,
    ::testing::Values(
        CutCase{"AfterTheCount", "", "#Feld:9,9\n#DataAnzahl:30\n"},
        CutCase{"MidSolutionRow", "", "#Feld:3,2\n#DataAnzahl:2\n-\n-\n[1][2]"},
        CutCase{"MidValueOutOfRange", "", "#Feld:3,2\n#DataAnzahl:2\n-\n-\n[1][2][27"},
        CutCase{"AfterASolutionRowWithCr", "",
                "#Feld:3,2\r\n#DataAnzahl:1\r\n-\r\n-\r\n[1][2][3]\r"},
        CutCase{"BeforeTheColourLine", "",
                "#Feld:3,2\n#DataAnzahl:1\n-\n-\n[1][2][3]\n[3][1][2]\n"},
        CutCase{"BeforeTheColourRows", "",
                "#Feld:3,2\n#DataAnzahl:1\n-\n-\n[1][2][3]\n[3][1][2]\nFarben\n"},
        CutCase{"MidColourRows", "",
                "#Feld:3,2\n#DataAnzahl:2\n-\n-\n[1][2][3]\n[3][1][2]\n-\n[1][1][2]\n"},
        CutCase{"InTheSecondBlock", "", Board(3, 2, {kExample}) + "Block 2\n"},
        CutCase{"EmptyWithNothingBefore", "", ""},
        CutCase{"EmptyAfterAWideHeader", kWideHeader, ""},
        CutCase{"EmptyAfterManyBlocksWithoutRows", "#Feld:64,0\n#DataAnzahl:10000\n", ""},
        CutCase{"SizeLineOnlyAfterManyBlocks", "#Feld:1,1\n#DataAnzahl:10000\n", "#Feld:64,64\n"},
        // Takes the size from before and cells of its own.
        CutCase{"CountOnlyAfterAWideHeader", kWideHeader, "ohne Feld\n#DataAnzahl:3\n-\n-\n[1]"},
        CutCase{"WithoutCountMidRow", Board(3, 2, {kExample, kExample}),
                "#Feld:3,2\nkeine Anzahl\n-\n-\n[1][2"}),
    [](const ::testing::TestParamInfo<CutCase>& p) { return TestName(p.param.name); });

// Past its end a file is read no further, whatever size and count it goes by: each file
// costs its own lines and at most two more, the header lines it lacks or the one after
// its end.
TEST_F(LoaderTest, FileEndingEarlyIsReadNoFurtherThanItsEnd) {
    // The newline count plus one, so a last line without LF still counts and an empty file counts
    // as one line.
    const auto lines = [](const std::string& text) {
        return static_cast<long long>(std::count(text.begin(), text.end(), '\n')) + 1;
    };
    for (const std::string& header :
         {std::string("#Feld:64,64\n#DataAnzahl:244\n"), std::string("#Feld:4,4\n#DataAnzahl:1\n"),
          std::string("#Feld:1,1\n#DataAnzahl:10000\n"),
          std::string("#Feld:64,0\n#DataAnzahl:10000\n")}) {
        SCOPED_TRACE(header);
        ResetGlobals();
        OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
        tree.Remove("data");
        // The header file declares many cells. The files after it are empty, have a size line
        // only, or have a row without a size line, so each could be read by a size it does not
        // have.
        const std::vector<std::string> files = {header, "", "", "#Feld:8,8\n", "", "x\n[1]"};
        long long bound = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            tree.Write("data/A/" + std::to_string(i) + ".txt", files[i]);
            // Each file may cost its own lines plus two.
            bound += lines(files[i]) + 2;
        }
        // Only the lines read during this load are compared, as the difference of two LinesRead
        // values.
        const long long before = LinesRead();
        Load();
        EXPECT_EQ(err, "");
        EXPECT_LE(LinesRead() - before, bound);
    }
}

// ---- a folder that changes between its count and its fill pass ----

struct ChangeCase {
    // The length of FileData and the DateiAnzahl set before the fill.
    int counted;
    // The names present in the folder when the fill runs.
    std::vector<std::string> present;
    // The names expected afterwards, in order.
    std::vector<std::string> kept;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << "counted " << c.counted << ", found " << ::testing::PrintToString(c.present);
}

class FolderChangeTest : public LoaderTest, public ::testing::WithParamInterface<ChangeCase> {};

// The folder is set up as if an earlier count had found `counted` entries. The fill keeps names up
// to that count and drops the rest. When it finds fewer, FileData and DateiAnzahl shrink to the
// names it found, numbered from 1.
TEST_P(FolderChangeTest, KeepsTheNamesFoundUpToTheCount) {
    const ChangeCase& c = GetParam();
    for (const std::string& name : c.present) tree.Write("data/F/" + name, "");
    TOrdnerData folder;
    folder.FileData = Array1D<TFileDataPtr>(c.counted);
    folder.DateiAnzahl = c.counted;

    // Called directly with a full path, without DatenLaden.
    DateienEintragen(folder, CurrentDir() + "/data/F");

    ASSERT_EQ(folder.DateiAnzahl, static_cast<int>(c.kept.size()));
    ASSERT_EQ(folder.FileData.Length(), folder.DateiAnzahl);
    for (int i = 0; i < folder.DateiAnzahl; ++i) {
        EXPECT_EQ(NotNull(folder.FileData[i])->Dateiname, c.kept[static_cast<size_t>(i)]);
        EXPECT_EQ(folder.FileData[i]->DateiNr, i + 1);
    }
}

// The cases: the count matches, one entry went away, one came, the folder is empty, and the count
// is 0 with one name found.
INSTANTIATE_TEST_SUITE_P(Changes, FolderChangeTest,
                         ::testing::Values(ChangeCase{2, {"a", "b"}, {"a", "b"}},
                                           ChangeCase{3, {"a", "b"}, {"a", "b"}},  // one went away
                                           ChangeCase{2, {"a", "b", "c"}, {"a", "b"}},  // one came
                                           ChangeCase{2, {}, {}}, ChangeCase{0, {"a"}, {}}),
                         [](const auto& p) {
                             return TestName("counted" + std::to_string(p.param.counted),
                                             "found" + std::to_string(p.param.present.size()));
                         });

}  // namespace
