// Holding, releasing and gliding a tile: the two steps on their own, and whole drags
// through the game screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "play/Ziehen.h"
#include "tests/PlayByHand.h"
#include "tests/TestNames.h"
#include "tests/TestSupport.h"

namespace {

// Each test starts a game screen on the 4 x 4 block with two cells emptied by hand, so exactly two
// tiles lie in the letter columns.
class DragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // StartGameTest returns the fake device; keeping its address lets every test read the
        // draws, sounds and mouse state it records.
        fake = &StartGameTest();
        MakePlayedBlock(kSolution4, kRegions4);
        // (1, 0) holds letter index 1, (2, 2) letter index 3.
        StartPlayByHand({{1, 0}, {2, 2}});
    }

    // The tile of (1, 0) as a pick-up from its column hands it over.
    TBuchstabenPtr Hold(float offX, float offY) {
        // Returns the list's first tile and sets both its own drag flags and the global drag
        // state, so the step functions see a tile held since a press. Its home start point is the
        // column's base: for column 1 that is BPosX + 80, BPosY.
        TBuchstabenPtr tile = BuchstabenListe->First();
        tile->Belegt = 1;
        tile->AnMaus = 1;
        tile->Merk = 1;
        tile->ImFeld = 0;
        AnMaus = 1;
        BWert = tile->Wert;
        // The grab offset is added to the mouse position to place the tile; -20, -10 draws it 20
        // px left of and 10 px above the cursor.
        BtmpPosX = offX;
        BtmpPosY = offY;
        Start_X = BPosX + 80.0f * static_cast<float>(tile->Spalte);
        Start_Y = BPosY;
        return tile;
    }

    // Draws that use the letter sheet, so one held or gliding tile gives one entry.
    std::vector<DrawCall> Letters() const { return fake->DrawsOf("buchstaben.png"); }
    // Draws that use the floor sheet; the target highlight under a held tile is the only floor
    // drawn by the step.
    std::vector<DrawCall> Floors() const { return fake->DrawsOf("tiles.bmp"); }

    FakeDevice* fake = nullptr;
};

// With AnMaus and Move both zero, neither step may draw, play a sound or change the glide's start
// point.
TEST_F(DragTest, StepsDoNothingWithoutAHeldOrGlidingTile) {
    fake->Mouse(500, 300, false);
    const float startX = Start_X;
    GehaltenerSteinSchritt();
    GleitSchritt();
    EXPECT_TRUE(fake->draws.empty());
    EXPECT_EQ(fake->soundsPlayed, 0);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(Move, 0);
    EXPECT_EQ(Start_X, startX);
}

TEST_F(DragTest, HeldTileFollowsTheMouseAtItsGrabOffsetUntilReleased) {
    Hold(-20.0f, -10.0f);
    // Puts the cell under the mouse off the board.
    FeldX = FeldY = -5.0f;
    for (const auto& [mx, my] : std::vector<std::pair<int, int>>{{300, 400}, {310, 420}}) {
        fake->draws.clear();
        fake->Mouse(mx, my, true);
        GehaltenerSteinSchritt();
        const auto letters = Letters();
        ASSERT_EQ(letters.size(), 1u);
        const DrawCall& d = letters[0];
        // Mouse 300, 400 with offset -20, -10 gives 280, 390; the second frame checks the tile
        // follows to 290, 410.
        EXPECT_EQ(d.x, static_cast<float>(mx - 20));
        EXPECT_EQ(d.y, static_cast<float>(my - 10));
        EXPECT_EQ(d.frame, BWert);
        EXPECT_EQ(d.r, 255);
        EXPECT_FLOAT_EQ(d.alpha, 0.8f);
        EXPECT_EQ(AnMaus, 1);
        EXPECT_EQ(Move, 0);
    }
}

// One cell under the mouse at release; target tells whether that cell accepts the tile.
struct TargetCase {
    std::string name;
    float feldX, feldY;
    bool target;
};

// gtest prints a parameter through this overload, so a failing case shows its cell.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << "cell " << c.feldX << ", " << c.feldY;
}

class DragTargetTest : public DragTest, public ::testing::WithParamInterface<TargetCase> {};

// The cell under the mouse decides both the highlight and where the released tile goes.
TEST_P(DragTargetTest, HighlightAndReleaseFollowTheCellUnderTheMouse) {
    const TargetCase& c = GetParam();
    // Empties a cell with a region, giving a second valid target besides (1, 0).
    Zelle(3, 3).Wert = 0;  // an empty cell in the far corner
    Zelle(3, 3).Belegt = 0;
    // Region number 0 makes this position part of no region, so it must refuse the tile even
    // though it is empty.
    Zelle(2, 1).Wert = 0;  // an empty position that is no part of the puzzle
    Zelle(2, 1).FarbeNr = 0;
    // Offsets of half a cell, -58 and -29, make the release position easy to predict.
    TBuchstabenPtr tile = Hold(-58.0f, -29.0f);
    const float homeX = Start_X, homeY = Start_Y;
    // A value no case uses, so the release branch shows whether it wrote a target.
    tmpFeldX = tmpFeldY = -7;
    FeldX = c.feldX;
    FeldY = c.feldY;

    fake->Mouse(500, 300, true);
    GehaltenerSteinSchritt();
    const auto floors = Floors();
    if (c.target) {
        ASSERT_EQ(floors.size(), 1u);
        EXPECT_EQ(floors[0].frame,
                  Zelle(static_cast<int>(c.feldX), static_cast<int>(c.feldY)).FarbeNr);
        // The highlight sits at the isometric position of the cell: for (3, 3) x = MapXPos, y =
        // MapYPos + 174.
        EXPECT_EQ(floors[0].x, static_cast<float>(MapXPos) + 58.0f * (c.feldX - c.feldY));
        EXPECT_EQ(floors[0].y, static_cast<float>(MapYPos) + 29.0f * (c.feldX + c.feldY));
        EXPECT_EQ(floors[0].r, 200);
        EXPECT_FLOAT_EQ(floors[0].alpha, 0.5f);
        // Under the held tile.
        EXPECT_EQ(fake->draws.front().name, floors[0].name);
    } else {
        EXPECT_TRUE(floors.empty());
    }

    // Releasing moves the glide's current point to mouse plus offset: 505 - 58 = 447 and 310 - 29
    // = 281.
    fake->Mouse(505, 310, false);
    GehaltenerSteinSchritt();
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(BtmpPosX, 505.0f - 58.0f);
    EXPECT_EQ(BtmpPosY, 310.0f - 29.0f);
    if (c.target) {
        // Move 2 glides to the cell, aiming 3 px above its isometric position; Move 1 glides back
        // to the column, so the home start point is kept.
        EXPECT_EQ(Move, 2);
        EXPECT_EQ(Start_X, static_cast<float>(IsoScreenX(tmpFeldX, tmpFeldY)));
        EXPECT_EQ(Start_Y, static_cast<float>(IsoScreenY(tmpFeldX, tmpFeldY) - 3));
        EXPECT_EQ(tmpFeldX, static_cast<int>(c.feldX));
        EXPECT_EQ(tmpFeldY, static_cast<int>(c.feldY));
    } else {
        EXPECT_EQ(Move, 1);
        EXPECT_EQ(Start_X, homeX);
        EXPECT_EQ(Start_Y, homeY);
        EXPECT_EQ(tmpFeldX, -7);
    }
    // The release hands the tile to the glide; it is still the dragged tile.
    EXPECT_EQ(tile->Merk, 1);
    EXPECT_EQ(tile->Belegt, 1);
}

// Covers valid targets, a given letter, a cell without region and one step past each edge of the 4
// x 4 board.
INSTANTIATE_TEST_SUITE_P(Cells, DragTargetTest,
                         ::testing::Values(TargetCase{"EmptyRegionCell", 1, 0, true},
                                           TargetCase{"EmptyCornerCell", 3, 3, true},
                                           TargetCase{"GivenLetter", 0, 0, false},
                                           TargetCase{"EmptyPositionWithoutRegion", 2, 1, false},
                                           TargetCase{"LeftOfTheBoard", -1, 0, false},
                                           TargetCase{"AboveTheBoard", 1, -1, false},
                                           TargetCase{"BeyondTheLastColumn", 4, 0, false},
                                           TargetCase{"BeyondTheLastRow", 0, 4, false}),
                         [](const auto& p) { return TestName(p.param.name); });

// The glide's start point is 0, 0 and its current point is dx, dy.
struct GlideCase {
    std::string name;
    float dx, dy;
    int frames;  // the release frame counts as frame 1
};

void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.dx << " x " << c.dy;
}

class GlideTimingTest : public DragTest, public ::testing::WithParamInterface<GlideCase> {};

// Each step measures the remaining distance, tests it against 0.1 px on both axes, then removes a
// sixth of it. For 1 px: 1 · (5/6)^13 ≈ 0.093 is the first value within a tenth, so 13 moves
// precede the landing frame, 14 in all; 100 px needs 38 moves and lands in frame 39.
TEST_P(GlideTimingTest, LandsWhenBothDistancesWereWithinATenth) {
    const GlideCase& c = GetParam();
    Move = 1;
    Start_X = Start_Y = 0.0f;
    BtmpPosX = c.dx;
    BtmpPosY = c.dy;
    int frames = 0;
    // The 1000-frame cap stops a glide that never lands from hanging the test.
    while (Move != 0 && frames < 1000) {
        GleitSchritt();
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    // The landing sound plays once, in the landing frame only.
    EXPECT_EQ(fake->soundsPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, GlideTimingTest,
                         ::testing::Values(GlideCase{"WithinATenth", 0.05f, -0.05f, 1},
                                           GlideCase{"ExactlyATenth", 0.1f, -0.1f, 1},
                                           GlideCase{"JustOverATenth", 0.11f, 0.0f, 2},
                                           GlideCase{"OnePixel", 1.0f, 0.0f, 14},
                                           GlideCase{"HundredPixels", 0.0f, 100.0f, 39},
                                           GlideCase{"ThreeHundredPixelsBack", -300.0f, 0.0f, 45},
                                           GlideCase{"LongerAxisDecides", 1.0f, 300.0f, 45}),
                         [](const auto& p) { return TestName(p.param.name); });

// Dist is current minus start: 160 - 100 = 60 and 80 - 200 = -120. The move subtracts a sixth: 160
// - 10 = 150, 80 + 20 = 100. The tile is drawn at 160, 80, its position before the move.
TEST_F(DragTest, GlideDrawsTheTileBeforeEachMoveByASixth) {
    Hold(0.0f, 0.0f);
    AnMaus = 0;
    Move = 1;
    Start_X = 100.0f;
    Start_Y = 200.0f;
    BtmpPosX = 160.0f;
    BtmpPosY = 80.0f;
    GleitSchritt();
    ASSERT_EQ(Letters().size(), 1u);
    EXPECT_EQ(Letters()[0].x, 160.0f);
    EXPECT_EQ(Letters()[0].y, 80.0f);
    EXPECT_EQ(Letters()[0].r, 255);
    EXPECT_FLOAT_EQ(Letters()[0].alpha, 0.8f);
    EXPECT_EQ(Dist_X, 60.0f);
    EXPECT_EQ(Dist_Y, -120.0f);
    EXPECT_EQ(BtmpPosX, 150.0f);
    EXPECT_EQ(BtmpPosY, 100.0f);
    EXPECT_EQ(Move, 1);
    EXPECT_EQ(fake->soundsPlayed, 0);
}

TEST_F(DragTest, LandingBackInTheColumnReturnsOnlyTheDraggedTile) {
    TBuchstabenPtr tile = Hold(0.0f, 0.0f);
    TBuchstabenPtr other = BuchstabenListe->Last();
    AnMaus = 0;
    Move = 1;
    // 0.05 px away is within a tenth, so the first step lands.
    BtmpPosX = Start_X + 0.05f;
    BtmpPosY = Start_Y;
    GleitSchritt();
    EXPECT_EQ(Move, 0);
    EXPECT_EQ(fake->soundsPlayed, 1);
    EXPECT_EQ(tile->Merk, 0);
    EXPECT_EQ(tile->Belegt, 0);
    EXPECT_EQ(tile->AnMaus, 0);
    EXPECT_EQ(tile->ImFeld, 0);
    // The other column tile and the cell the dragged tile came from must stay as they were.
    EXPECT_EQ(other->Belegt, 0);
    EXPECT_EQ(other->ImFeld, 0);
    EXPECT_EQ(Zelle(1, 0).Wert, 0);
    EXPECT_EQ(Zelle(1, 0).Belegt, 0);
}

// A tile taken from the board lands back in its column on the slot its place in the list
// gives it, at once: solving may send it on before the column step has moved it there.
TEST_F(DragTest, LandingBackInTheColumnPutsATileFromTheBoardOnItsSlot) {
    // Replaces the two tiles of SetUp with three tiles of the same letter, all in one column.
    ListeLeeren(*BuchstabenListe);
    StartPlayByHand({{0, 0}, {2, 1}, {1, 2}});  // three A tiles in column 1
    auto it = BuchstabenListe->begin();
    TBuchstabenPtr tile = *++it;  // the middle one
    // Placed on (2, 1) and taken up again: home is the free slot on top of the column.
    tile->Belegt = 1;
    tile->AnMaus = 1;
    tile->Merk = 1;
    tile->FeldX = 2;
    tile->FeldY = 1;
    tile->PosX = static_cast<float>(IsoScreenX(2, 1));
    tile->PosY = static_cast<float>(IsoScreenY(2, 1) - 3);
    BWert = tile->Wert;
    Move = 1;
    // The glide aims at slot 2, 14 px up, but the landing puts the tile 7 px up, one slot per tile
    // ahead of it in the list.
    Start_X = BPosX + 80.0f;
    Start_Y = BPosY - 14.0f;
    BtmpPosX = Start_X;
    BtmpPosY = Start_Y + 0.05f;
    GleitSchritt();
    ASSERT_EQ(Move, 0);
    ASSERT_EQ(tile->Belegt, 0);
    EXPECT_EQ(tile->PosX, BPosX + 80.0f);
    EXPECT_EQ(tile->PosY, BPosY - 7.0f);  // above the one tile before it in the list
}

TEST_F(DragTest, LandingInACellPlacesTheTileAndWritesTheCell) {
    TBuchstabenPtr tile = Hold(0.0f, 0.0f);
    AnMaus = 0;
    // Move 2 with tmpFeld 1, 0 lands in that cell; 0.06 px on each axis is within a tenth, so this
    // step lands.
    Move = 2;
    tmpFeldX = 1;
    tmpFeldY = 0;
    Start_X = static_cast<float>(IsoScreenX(1, 0));
    Start_Y = static_cast<float>(IsoScreenY(1, 0) - 3);
    BtmpPosX = Start_X + 0.06f;
    BtmpPosY = Start_Y - 0.06f;
    // Zero alpha shows that the landing makes the cell fully visible.
    Zelle(1, 0).AlphaWert = 0.0f;
    GleitSchritt();
    EXPECT_EQ(Move, 0);
    EXPECT_EQ(fake->soundsPlayed, 1);
    EXPECT_EQ(tile->FeldX, 1);
    EXPECT_EQ(tile->FeldY, 0);
    EXPECT_EQ(tile->PosX, BtmpPosX);  // after this frame's move, not the end point
    EXPECT_EQ(tile->PosY, BtmpPosY);
    EXPECT_NE(tile->PosX, Start_X);
    EXPECT_EQ(tile->Merk, 0);
    EXPECT_EQ(tile->Belegt, 2);
    EXPECT_EQ(tile->ImFeld, 1);
    EXPECT_EQ(tile->AnMaus, 0);
    EXPECT_EQ(tile->Ausblenden, 1);
    const TSpielFeld& cell = Zelle(1, 0);
    // The cell stores the letter number, one more than the tile's 0-based index.
    EXPECT_EQ(cell.Wert, tile->Wert + 1);
    EXPECT_EQ(cell.AlphaWert, 1.0f);
    EXPECT_EQ(cell.Belegt, 1);
    EXPECT_EQ(cell.Fest, 0);
}

// After "Hauptmenü" or an end box, a glide goes on into the next game and lands there.
TEST_F(DragTest, GlideThatOutlivedItsGameLandsWithoutEffect) {
    // No tile is held here; (8, 8) lies outside the 4 x 4 block. Start and current point match, so
    // the first step lands and must play its sound without writing a cell or marking a tile.
    for (const Feld target : {Feld{1, 0}, Feld{8, 8}}) {
        Move = 2;
        tmpFeldX = target.x;
        tmpFeldY = target.y;
        Start_X = BtmpPosX = 300.0f;
        Start_Y = BtmpPosY = 300.0f;
        const int sounds = fake->soundsPlayed;
        EXPECT_NO_THROW(GleitSchritt());
        EXPECT_EQ(Move, 0);
        EXPECT_EQ(fake->soundsPlayed, sounds + 1);
        EXPECT_EQ(Zelle(1, 0).Wert, 0);
        EXPECT_EQ(Zelle(1, 0).Belegt, 0);
        for (const auto& t : *BuchstabenListe) EXPECT_EQ(t->Belegt, 0);
    }
}

// ---- whole drags through the game screen ----

class DragInGameTest : public DragTest {
  protected:
    // Letter index of the tile that (1, 0) needs, and its column's top tile.
    int Wert() const { return Zelle(1, 0).Loesung - 1; }
};

// The press over the column's top tile picks it up with a click; releasing on the same spot gives
// zero glide distance, so the release frame lands it.
TEST_F(DragInGameTest, TileReleasedWhereItWasTakenLandsInTheReleaseFrame) {
    const int x = TopTileMouseX(Wert()), y = TopTileMouseY(Wert());
    GameFrames(*fake, 1, x, y, true);
    ASSERT_EQ(AnMaus, 1);
    TBuchstabenPtr tile = MerkStein();
    ASSERT_TRUE(tile);
    EXPECT_EQ(fake->soundsPlayed, 1);
    GameFrames(*fake, 1, x, y, false);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(Move, 0);
    EXPECT_EQ(fake->soundsPlayed, 2);
    EXPECT_EQ(tile->Merk, 0);
    EXPECT_EQ(tile->Belegt, 0);
    EXPECT_EQ(tile->ImFeld, 0);
}

TEST_F(DragInGameTest, DraggedTileGoesIntoAnEmptyCellAndCanBeMovedAgain) {
    // The tile's letter is the one (1, 0) needs, and its column held only that tile, so it ends
    // empty.
    DragInGame(*fake, TopTileMouseX(Wert()), TopTileMouseY(Wert()), CellMouseX(1, 0),
               CellMouseY(1, 0));
    ASSERT_EQ(Move, 0);
    EXPECT_EQ(Zelle(1, 0).Wert, Wert() + 1);
    EXPECT_EQ(Zelle(1, 0).Belegt, 1);
    TBuchstabenPtr tile;
    for (const auto& t : *BuchstabenListe)
        if (t->Belegt == 2) tile = t;
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Wert, Wert());
    EXPECT_EQ(tile->FeldX, 1);
    EXPECT_EQ(tile->FeldY, 0);
    EXPECT_EQ(SteineInSpalte(Wert()), 0);

    // Taken from the board, it goes home to the slot above the tiles left in its column.
    const int tx = static_cast<int>(tile->PosX) + 58, ty = static_cast<int>(tile->PosY) + 29;
    GameFrames(*fake, 1, tx, ty, true);
    ASSERT_EQ(AnMaus, 1);
    EXPECT_EQ(Zelle(1, 0).Wert, 0);
    // Picking up from the board empties the cell and points the glide home at the column base.
    EXPECT_EQ(Start_X, BPosX + 80.0f * static_cast<float>(tile->Spalte));
    EXPECT_EQ(Start_Y, BPosY);
    // Dropped on its own cell, which the pick-up emptied, it lands there again.
    for (int i = 0; i < 3; ++i) GameFrames(*fake, 1, tx + i, ty, true);
    DragInGame(*fake, tx + 3, ty, CellMouseX(1, 0), CellMouseY(1, 0), 1);
    EXPECT_EQ(Zelle(1, 0).Wert, Wert() + 1);
    EXPECT_EQ(tile->Belegt, 2);
    EXPECT_EQ(tile->FeldX, 1);
    EXPECT_EQ(tile->FeldY, 0);
}

// A release over a filled cell, a position without a cell or outside the board sends the
// tile home, and its column counts it again.
TEST_F(DragInGameTest, TileDroppedWhereNoCellTakesItGlidesHome) {
    struct Case {
        const char* name;
        int x, y;
    };
    // A given letter, a point off the board and a point over the button area; each must send the
    // tile home and open no box.
    const std::vector<Case> cases = {{"GivenLetter", CellMouseX(0, 0), CellMouseY(0, 0)},
                                     {"OutsideTheBoard", 100, 100},
                                     {"OnAButton", 950, 650}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = SteineInSpalte(Wert());
        DragInGame(*fake, TopTileMouseX(Wert()), TopTileMouseY(Wert()), c.x, c.y);
        EXPECT_EQ(Move, 0);
        EXPECT_EQ(AnMaus, 0);
        EXPECT_FALSE(MerkStein());
        // The tile counts in its column again once it lands home.
        EXPECT_EQ(SteineInSpalte(Wert()), before);
        EXPECT_EQ(Zelle(1, 0).Wert, 0);
        EXPECT_EQ(Zelle(0, 0).Wert, Zelle(0, 0).Loesung);
        EXPECT_EQ(MessageBoxAnzeigen, 0);
    }
}

TEST_F(DragInGameTest, LastLandingWinsInItsOwnFrame) {
    DragInGame(*fake, TopTileMouseX(Wert()), TopTileMouseY(Wert()), CellMouseX(1, 0),
               CellMouseY(1, 0));
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    // (2, 2) is now the last open cell; its tile lies in the column of its letter.
    const int w2 = Zelle(2, 2).Loesung - 1;
    const int x0 = TopTileMouseX(w2), y0 = TopTileMouseY(w2);
    GameFrames(*fake, 1, x0, y0, true);
    GameFrames(*fake, 1, CellMouseX(2, 2), CellMouseY(2, 2), true);
    GameFrames(*fake, 1, CellMouseX(2, 2), CellMouseY(2, 2), false);
    int frames = 0;
    // While the glide is under way the board is not complete, so no box may open; the cap of 100
    // frames ends a glide that never lands.
    while (Move != 0 && frames < 100) {
        EXPECT_EQ(MessageBoxAnzeigen, 0);
        GameFrames(*fake, 1, CellMouseX(2, 2), CellMouseY(2, 2), false);
        ++frames;
    }
    EXPECT_EQ(Move, 0);
    // The win box opens and play stops in the frame of the landing itself.
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    EXPECT_EQ(SpielAktiv, 0);
}

}  // namespace
