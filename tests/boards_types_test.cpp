// The board types: start values, the folder list, and which files can be played.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "boards/BoardTypes.h"
#include "startup/Globals.h"
#include "tests/TestNames.h"

namespace {

// Runs for 0 and 7 so that a zero default cannot pass for a value taken from the argument.
TEST(BoardTypesTest, NewCellHoldsItsValueAndOtherwiseStartValues) {
    for (int wert : {0, 7}) {
        const TSpielFeldPtr c = TSpielFeld::NewStein(wert);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Wert, wert);
        EXPECT_EQ(c->AlphaWert, 1.0f);
        // The start values are summed into one expectation, so a failure shows the sum and not
        // which field is off.
        EXPECT_EQ(c->MerkWert + c->Belegt + c->Loesung + c->FarbeNr + c->r + c->g + c->b +
                      c->Doppelt + c->Markiert + c->MouseOver + c->Merk + c->Fest + c->AlphaStart +
                      c->Ausblenden,
                  0);
        EXPECT_EQ(c->PosX, 0.0f);
        EXPECT_EQ(c->PosY, 0.0f);
    }
}

TEST(BoardTypesTest, CellsMadeTogetherAreCellsOfTheirOwnAndOutliveTheArray) {
    TSpielFeldPtr kept;
    {
        // 2 blocks of 3 columns by 4 rows make 2 * 3 * 4 = 24 elements, each checked and collected
        // by address.
        const TSpielFeldArray cells = ZellenAnlegen(2, 3, 4);
        ASSERT_EQ(cells.Dim(0), 2);
        ASSERT_EQ(cells.Dim(1), 3);
        ASSERT_EQ(cells.Dim(2), 4);
        std::set<const TSpielFeld*> seen;
        for (int j = 0; j < 2; ++j)
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 4; ++y) {
                    const TSpielFeld& c = *NotNull(cells(j, x, y));
                    EXPECT_EQ(c.Wert + c.Belegt + c.FarbeNr + c.Fest, 0);
                    EXPECT_EQ(c.AlphaWert, 1.0f);
                    seen.insert(&c);
                }
        // Fewer than 24 distinct addresses would mean one cell object is reachable under two
        // indices.
        EXPECT_EQ(seen.size(), 24u) << "two elements share a cell";
        // (1, 2, 3) is the last index in every dimension; keeping its pointer past the array's
        // scope shows that the pointer alone keeps the cell alive.
        kept = cells(1, 2, 3);
        kept->Wert = 5;
    }
    // The array is gone; the one cell still held is intact.
    EXPECT_EQ(kept->Wert, 5);
    EXPECT_EQ(kept->AlphaWert, 1.0f);

    // A zero block count, a zero column count or a negative row count each give an empty array.
    for (const auto& [n, x, y] : {std::tuple{0, 3, 4}, {2, 0, 4}, {2, 3, -1}})
        EXPECT_TRUE(ZellenAnlegen(n, x, y).Empty()) << n << " x " << x << " x " << y;
}

TEST(BoardTypesTest, NewFolderIsLastInTheListAtOnceAndFilesJoinNoList) {
    ResetGlobals();
    // ResetGlobals is followed by a fresh OrdnerDataList because TOrdnerData::New adds each folder
    // to that list at once and, as the next test shows, throws without it.
    OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
    const TOrdnerDataPtr a = TOrdnerData::New();
    EXPECT_EQ(OrdnerDataList->Last(), a);
    EXPECT_EQ(a->Ordner, "");
    EXPECT_EQ(a->OrdnerNr + a->DateiAnzahl + a->FeldXAnzahl + a->FeldYAnzahl, 0);
    EXPECT_EQ(a->FileData.Length(), 0);
    const TOrdnerDataPtr b = TOrdnerData::New();
    EXPECT_EQ(OrdnerDataList->ValueAtIndex(0), a);
    EXPECT_EQ(OrdnerDataList->ValueAtIndex(1), b);

    // Neither a file nor a cell joins the folder list: after NewFile and NewStein the count is
    // still the two folders.
    const auto file = TFileData::NewFile("k1.txt");
    TSpielFeld::NewStein(3);
    EXPECT_EQ(OrdnerDataList->Count(), 2);
    EXPECT_EQ(file->Dateiname, "k1.txt");
    EXPECT_EQ(file->DateiNr + file->DataAnzahl, 0);
    EXPECT_TRUE(file->SpielFeld.Empty());
}

// After ResetGlobals alone there is no folder list, so New must throw RuntimeError with
// kNullObjectMessage instead of returning a folder that belongs to no list.
TEST(BoardTypesTest, FolderWithoutItsListIsANullObjectError) {
    ResetGlobals();
    try {
        TOrdnerData::New();
        ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), kNullObjectMessage);
    }
}

// dataAnzahl is the block count the file claims; blocks, columns and rows size its cell array;
// folderX and folderY are the board size the folder asks for.
struct PlayableCase {
    const char* name;
    int dataAnzahl;
    int blocks, columns, rows;  // of the cell array
    int folderX, folderY;
    bool playable;
};

void PrintTo(const PlayableCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayableTest : public ::testing::TestWithParam<PlayableCase> {};

// Going by the cases, a file is playable only with at least one claimed block, no more claimed
// blocks than the array holds, a nonzero folder size, and at least that many columns and rows;
// extra columns and rows are allowed.
TEST_P(PlayableTest, FileIsPlayableOnlyWhenItsCellsCoverTheFolder) {
    const PlayableCase& c = GetParam();
    TOrdnerData folder;
    folder.FeldXAnzahl = c.folderX;
    folder.FeldYAnzahl = c.folderY;
    TFileData file;
    file.DataAnzahl = c.dataAnzahl;
    file.SpielFeld = TSpielFeldArray(c.blocks, c.columns, c.rows);
    EXPECT_EQ(DateiSpielbar(folder, file), c.playable);
}

// For example, CountBeyondCells claims 3 blocks against 2 in the array and is refused even though
// 9 x 9 covers the folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayableTest,
    ::testing::Values(PlayableCase{"Exact", 2, 2, 9, 9, 9, 9, true},
                      PlayableCase{"LargerThanFolder", 1, 1, 9, 9, 4, 4, true},
                      PlayableCase{"TooFewColumns", 1, 1, 4, 9, 9, 9, false},
                      PlayableCase{"TooFewRows", 1, 1, 9, 4, 9, 9, false},
                      PlayableCase{"NoBlock", 0, 0, 0, 0, 9, 9, false},
                      PlayableCase{"CountWithoutCells", 1, 0, 0, 0, 9, 0, false},
                      PlayableCase{"CountBeyondCells", 3, 2, 9, 9, 9, 9, false},
                      PlayableCase{"EmptyFolderSize", 1, 1, 3, 2, 0, 0, false}),
    [](const ::testing::TestParamInfo<PlayableCase>& p) { return TestName(p.param.name); });

}  // namespace
