// The letter columns: stacking, fade, counts, the top-tile rule, the pick-up from a column
// and from the board with the values they hand on, and which presses they take.
#include <gtest/gtest.h>

#include "play/Spalten.h"
#include "tests/SpielAufbau.h"
#include "tests/TestNames.h"

namespace {

// Column origin handed to BPosX and BPosY in SetUp.
constexpr float kBPosX = 100.0f;
constexpr float kBPosY = 680.0f;

// Column z stands 80 px right of BPosX: column 1 at 180, column 2 at 260, column 3 at 340.
float ColumnX(int z) {
    return kBPosX + 80.0f * static_cast<float>(z);
}
// Each tile stacked in a column sits 7 px higher: slot 0 at 680, slot 1 at 673, slot 2 at 666.
float SlotY(int k) {
    return kBPosY - 7.0f * static_cast<float>(k);
}

class ColumnsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        MakePlayedBlock(kSolution4, kRegions4);
        // Placed derives tile positions from this map origin, so the two must agree.
        MapXPos = 400;
        MapYPos = 100;
        // Three columns; tiles are added to columns 1 to 3.
        MaxSpalteNr = 3;
        BPosX = kBPosX;
        BPosY = kBPosY;
        Spielbereit();
    }

    // A faded-in tile lying in its column.
    TBuchstabenPtr Lying(int wert, int spalte) {
        // AlphaStart 1 with AlphaWert 0.8 is the end of the fade, so the tile counts as fully
        // faded in.
        auto tile = NeueKachel(wert, spalte);
        tile->AlphaStart = 1;
        tile->AlphaWert = 0.8f;
        return tile;
    }

    // A tile the player has placed on cell (x, y), at that cell's letter position.
    TBuchstabenPtr Placed(int wert, int spalte, int x, int y) {
        auto tile = Lying(wert, spalte);
        // Belegt 2 is the placed state; the tile's letter position is the cell's projection, e.g.
        // cell (1, 2) gives 400 + 58 * (1 - 2) = 342 and 100 + 29 * 3 - 3 = 184.
        tile->Belegt = 2;
        tile->ImFeld = 1;
        tile->Ausblenden = 1;
        tile->FeldX = x;
        tile->FeldY = y;
        tile->PosX = static_cast<float>(MapXPos + 58 * (x - y));
        tile->PosY = static_cast<float>(MapYPos + 29 * (x + y) - 3);
        TSpielFeld& cell = Zelle(x, y);
        // Tile values start at 0 while a cell's Wert 0 means empty, so the cell takes wert + 1;
        // tile 2 on cell (2, 1) gives Wert 3.
        cell.Wert = wert + 1;
        cell.Belegt = 1;
        cell.Fest = 0;
        return tile;
    }

    // Letter draws in the order they were made.
    std::vector<DrawCall> Letters() const { return DrawsNamed(fake->draws, "/buchstaben.png"); }
    std::vector<DrawCall> Highlights() const {
        std::vector<DrawCall> lit;
        for (const DrawCall& call : Letters())
            if (call.r == 255) lit.push_back(call);
        return lit;
    }

    FakeDevice* fake = nullptr;
};

// Tiles are drawn column by column and, within a column, in list order: the column-1 tile made
// second comes first, then the three of column 2 at slots 0 to 2.
TEST_F(ColumnsTest, StacksEachColumnInListOrderAndCountsItsLyingTiles) {
    auto d1 = Lying(3, 2);
    auto a = Lying(0, 1);
    auto d2 = Lying(3, 2);
    auto d3 = Lying(3, 2);
    // Column 3 has no lying tile: one held, one placed, one on its way to a cell.
    auto held = Lying(5, 3);
    held->Belegt = 1;
    held->Merk = 1;
    Placed(5, 3, 0, 0);
    // In flight: ImFeld 1 without a slot, drawn at its own position with frame 5, its value.
    auto flying = Lying(5, 3);
    flying->ImFeld = 1;
    flying->PosX = 500.0f;
    flying->PosY = 300.0f;
    flying->Start_X = 500.0f;
    flying->Start_Y = 100.0f;

    SpaltenSchritt();

    const auto letters = Letters();
    ASSERT_EQ(letters.size(), 5u);
    const struct {
        float x, y;
        int frame;
    } expected[] = {{ColumnX(1), SlotY(0), 0},
                    {ColumnX(2), SlotY(0), 3},
                    {ColumnX(2), SlotY(1), 3},
                    {ColumnX(2), SlotY(2), 3},
                    {500.0f, 300.0f, 5}};
    for (size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(letters[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(letters[i].y, expected[i].y);
        EXPECT_EQ(letters[i].frame, expected[i].frame);
        EXPECT_EQ(letters[i].r, 200);
    }
    EXPECT_FLOAT_EQ(letters[0].alpha, 0.8f);
    EXPECT_FLOAT_EQ(letters[4].alpha, 1.0f);  // a flying tile shows whatever its fade
    // Stacking writes the slot back into the tile's position, not only into the draw.
    EXPECT_FLOAT_EQ(d3->PosX, ColumnX(2));
    EXPECT_FLOAT_EQ(d3->PosY, SlotY(2));
    EXPECT_FLOAT_EQ(a->PosY, SlotY(0));

    const auto texts = TextsOf(fake->draws);
    ASSERT_EQ(texts.size(), 2u);  // no "0" under column 3
    EXPECT_EQ(texts[0].text, "1");
    // Each count sits 52 px right of its column and 54 px below BPosY.
    EXPECT_FLOAT_EQ(texts[0].x, ColumnX(1) + 52.0f);
    EXPECT_FLOAT_EQ(texts[0].y, kBPosY + 54.0f);
    EXPECT_EQ(texts[1].text, "3");
    EXPECT_FLOAT_EQ(texts[1].x, ColumnX(2) + 52.0f);
    EXPECT_EQ(texts[1].r, 200);
}

TEST_F(ColumnsTest, NoColumnsDrawNothing) {
    // With no columns nothing is drawn, not even a lying tile or a count.
    MaxSpalteNr = 0;
    Lying(0, 1);
    SpaltenSchritt();
    EXPECT_TRUE(fake->draws.empty());
}

// With the global alpha at 0, only the tile with AlphaStart 1 fades: 0.05 per pass, so frame 15
// shows 0.75 and from frame 16 on the fade stays at 0.8.
TEST_F(ColumnsTest, TilesFadeToEightTenthsInSixteenFramesAndCountsFollowTheGlobalAlpha) {
    AlphaWert = 0.0f;
    auto fading = NeueKachel(0, 1);
    fading->AlphaStart = 1;
    // AlphaStart 0: drawn in its slot but never faded.
    auto waiting = NeueKachel(1, 2);
    // Held, so neither drawn by its column nor faded.
    auto held = NeueKachel(2, 3);
    held->AlphaStart = 1;
    held->Belegt = 1;
    for (int frame = 1; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        fake->draws.clear();
        SpaltenSchritt();
        const auto letters = Letters();
        ASSERT_EQ(letters.size(), 2u);
        const float expected = frame < 16 ? 0.05f * static_cast<float>(frame) : 0.8f;
        EXPECT_NEAR(letters[0].alpha, expected, 1e-5f);
        EXPECT_EQ(letters[1].alpha, 0.0f);  // drawn in its slot, invisible
        for (const DrawCall& text : TextsOf(fake->draws)) EXPECT_EQ(text.alpha, 0.0f);
    }
    // Twenty float additions of 0.05 leave the value just above 0.8, below 0.8001.
    EXPECT_GT(fading->AlphaWert, 0.8f);
    EXPECT_LT(fading->AlphaWert, 0.8001f);
    EXPECT_EQ(waiting->AlphaWert, 0.0f);
    EXPECT_EQ(held->AlphaWert, 0.0f);  // no fade while held
}

struct HitCase {
    // Offsets from the top tile's slot corner, ColumnX and SlotY.
    int dx, dy;  // mouse relative to the top tile's image corner
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "+" << c.dx << " +" << c.dy;
}

class HitZone : public ColumnsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitZone, CountsItsEdges) {
    const HitCase c = GetParam();
    Lying(4, 2);
    Lying(4, 2);  // top tile at slot 1
    fake->Mouse(static_cast<int>(ColumnX(2)) + c.dx, static_cast<int>(SlotY(1)) + c.dy, false);
    SpaltenSchritt();
    EXPECT_EQ(Highlights().size(), c.hit ? 1u : 0u);
}

// The cases pin the zone at dx 27 to 91 and dy 13 to 45, both ends included; 26, 92, 12 and 46
// miss.
INSTANTIATE_TEST_SUITE_P(Edges, HitZone,
                         ::testing::Values(HitCase{27, 13, true}, HitCase{91, 45, true},
                                           HitCase{27, 45, true}, HitCase{91, 13, true},
                                           HitCase{26, 30, false}, HitCase{92, 30, false},
                                           HitCase{60, 12, false}, HitCase{60, 46, false}),
                         [](const auto& p) {
                             return TestName("dx", p.param.dx, "dy", p.param.dy);
                         });

TEST_F(ColumnsTest, OnlyTheTopTileIsHighlightedAndPickedUp) {
    auto bottom = Lying(4, 2);
    auto middle = Lying(4, 2);
    auto top = Lying(4, 2);
    // Inside the hit zones of all three slots.
    fake->Mouse(static_cast<int>(ColumnX(2)) + 40, 700, true);
    SpaltenSchritt();

    const auto lit = Highlights();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_FLOAT_EQ(lit[0].y, SlotY(2));
    EXPECT_EQ(lit[0].alpha, 1.0f);
    EXPECT_EQ(top->Merk, 1);
    EXPECT_EQ(middle->Merk, 0);
    EXPECT_EQ(bottom->Merk, 0);
    // The count of the pick-up frame still holds the picked tile.
    ASSERT_EQ(TextsOf(fake->draws).size(), 1u);
    EXPECT_EQ(TextsOf(fake->draws)[0].text, "3");

    fake->draws.clear();
    // On the next pass the picked tile is held and no longer drawn by its column.
    SpaltenSchritt();
    EXPECT_EQ(Letters().size(), 2u);
    EXPECT_EQ(TextsOf(fake->draws)[0].text, "2");
}

TEST_F(ColumnsTest, PickUpFromAColumnHandsOnItsSlotAndTheGrabOffset) {
    Lying(4, 2);
    auto top = Lying(4, 2);
    top->Ausblenden = 1;
    // The grab offset is slot corner minus mouse: 260 - 320 = -60 and 673 - 693 = -20.
    const int mx = static_cast<int>(ColumnX(2)) + 60;
    const int my = static_cast<int>(SlotY(1)) + 20;
    fake->Mouse(mx, my, true);
    SpaltenSchritt();

    EXPECT_EQ(AnMaus, 1);
    EXPECT_EQ(Move, 0);
    EXPECT_EQ(BWert, 4);
    EXPECT_FLOAT_EQ(Start_X, ColumnX(2));
    EXPECT_FLOAT_EQ(Start_Y, SlotY(1));
    EXPECT_FLOAT_EQ(BtmpPosX, ColumnX(2) - static_cast<float>(mx));
    EXPECT_FLOAT_EQ(BtmpPosY, SlotY(1) - static_cast<float>(my));
    EXPECT_EQ(top->Belegt, 1);
    EXPECT_EQ(top->AnMaus, 1);
    EXPECT_EQ(top->Merk, 1);
    EXPECT_EQ(top->ImFeld, 0);
    // A pick-up from a column leaves Ausblenden as it was; from the board it is reset to 0.
    EXPECT_EQ(top->Ausblenden, 1);
    EXPECT_EQ(fake->soundsPlayed, 1);
    // A pick-up takes the press, so MouseHit finds none left.
    EXPECT_EQ(MouseHit(1), 0);  // the press was taken
}

TEST_F(ColumnsTest, PickUpFromTheBoardEmptiesTheCellAndAimsAboveTheColumn) {
    Lying(2, 3);
    Lying(2, 3);
    // Cell (1, 2) puts the tile at 342, 184, so the press lands 50 px right and 30 px down inside
    // its zone.
    auto placed = Placed(2, 3, 1, 2);
    const float px = placed->PosX;
    const float py = placed->PosY;
    TSpielFeld& cell = Zelle(1, 2);
    cell.MerkWert = 7;
    const int loesung = cell.Loesung;
    const int mx = static_cast<int>(px) + 50;
    const int my = static_cast<int>(py) + 30;
    fake->Mouse(mx, my, true);
    SpaltenSchritt();

    EXPECT_EQ(AnMaus, 1);
    EXPECT_EQ(BWert, 2);
    // Start aims at the next free slot of the tile's column 3: two lying tiles fill slots 0 and 1,
    // so slot 2 at 666.
    EXPECT_FLOAT_EQ(Start_X, ColumnX(3));
    EXPECT_FLOAT_EQ(Start_Y, SlotY(2));  // just above the two lying tiles
    EXPECT_FLOAT_EQ(BtmpPosX, px - static_cast<float>(mx));
    EXPECT_FLOAT_EQ(BtmpPosY, py - static_cast<float>(my));
    EXPECT_EQ(placed->Belegt, 1);
    EXPECT_EQ(placed->AnMaus, 1);
    EXPECT_EQ(placed->Merk, 1);
    EXPECT_EQ(placed->ImFeld, 0);
    EXPECT_EQ(placed->Ausblenden, 0);
    EXPECT_EQ(placed->FeldX, 1);
    EXPECT_EQ(placed->FeldY, 2);
    EXPECT_FLOAT_EQ(placed->PosX, px);
    EXPECT_FLOAT_EQ(placed->PosY, py);
    // Wert and Belegt are cleared; MerkWert, Loesung and FarbeNr stay.
    EXPECT_EQ(cell.Wert, 0);
    EXPECT_EQ(cell.Belegt, 0);
    EXPECT_EQ(cell.MerkWert, 7);
    EXPECT_EQ(cell.Loesung, loesung);
    EXPECT_EQ(cell.FarbeNr, kRegions4[2][1] - '0');
    EXPECT_EQ(fake->soundsPlayed, 1);
    // A placed tile is drawn by its cell, never by its column; no highlight either.
    EXPECT_EQ(Letters().size(), 2u);
    EXPECT_TRUE(Highlights().empty());
}

TEST_F(ColumnsTest, OfOverlappingPlacedTilesTheLowerColumnIsMetFirst) {
    // At (1, 0) the tile sits at 458, 126; at (1, 1) at 400, 155, so the mouse at 488, 170 lies at
    // 30, 44 of the first and 88, 15 of the second.
    auto later = Placed(3, 2, 1, 0);
    auto first = Placed(1, 1, 1, 1);  // the cell straight below-left, overlapping
    // Inside both hit zones.
    const int mx = static_cast<int>(first->PosX) + 88;
    const int my = static_cast<int>(first->PosY) + 15;
    fake->Mouse(mx, my, true);
    SpaltenSchritt();
    // Column 1 is looked at before column 2 and one press picks one tile, so the tile made later
    // in list order still wins.
    EXPECT_EQ(first->Merk, 1);
    EXPECT_EQ(later->Merk, 0);
    EXPECT_EQ(later->Belegt, 2);
    EXPECT_EQ(fake->soundsPlayed, 1);
}

// Every refused pick-up leaves the press counted for whoever asks next.
struct RefusedCase {
    const char* name;
    int spielAktiv, anMaus, move, sudokuLoesen;
    bool highlight;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedPickUp : public ColumnsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPickUp, TakesNoPressFromAColumn) {
    const RefusedCase c = GetParam();
    SpielAktiv = c.spielAktiv;
    AnMaus = c.anMaus;
    Move = c.move;
    SudokuLoesen = c.sudokuLoesen;
    auto top = Lying(4, 1);
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(0)) + 20, true);
    // The refused press leaves the tile lying, plays no sound and stays counted.
    SpaltenSchritt();
    EXPECT_EQ(top->Belegt, 0);
    EXPECT_EQ(top->Merk, 0);
    EXPECT_EQ(fake->soundsPlayed, 0);
    // Only the solving state still highlights the tile under the mouse.
    EXPECT_EQ(Highlights().size(), c.highlight ? 1u : 0u);
    EXPECT_EQ(MouseHit(1), 1);
}

TEST_P(RefusedPickUp, TakesNoPressFromTheBoard) {
    const RefusedCase c = GetParam();
    SpielAktiv = c.spielAktiv;
    AnMaus = c.anMaus;
    Move = c.move;
    SudokuLoesen = c.sudokuLoesen;
    auto placed = Placed(2, 1, 2, 1);
    fake->Mouse(static_cast<int>(placed->PosX) + 50, static_cast<int>(placed->PosY) + 30, true);
    SpaltenSchritt();
    EXPECT_EQ(placed->Belegt, 2);
    // The cell keeps its letter, 2 + 1, and its occupation.
    EXPECT_EQ(Zelle(2, 1).Wert, 3);
    EXPECT_EQ(Zelle(2, 1).Belegt, 1);
    EXPECT_EQ(fake->soundsPlayed, 0);
    EXPECT_EQ(MouseHit(1), 1);
}

// Intro has SpielAktiv 0; held has AnMaus 1; gliding has Move 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Guards, RefusedPickUp,
    ::testing::Values(RefusedCase{"intro", 0, 0, 0, 0, false},
                      RefusedCase{"held", 1, 1, 0, 0, false},
                      RefusedCase{"glidingHome", 1, 0, 1, 0, false},
                      RefusedCase{"glidingToCell", 1, 0, 2, 0, false},
                      // solving keeps the tiles it needs: the press is not taken
                      RefusedCase{"solving", 1, 0, 0, 2, true}),
    [](const auto& param) { return TestName(param.param.name); });

// The game screen's buttons leave a press to the tile it would pick up: the guard they ask
// must name exactly the presses the pick-up from a column takes, wherever the mouse is and
// whatever the state.
TEST_F(ColumnsTest, TheButtonGuardAgreesWithThePickUpFromAColumn) {
    Lying(0, 1);
    Lying(4, 2);
    Lying(4, 2);
    // Skipped in the reset below, so it keeps its flight for every point.
    auto away = Lying(4, 2);  // on its way to a cell: no slot, not counted
    away->ImFeld = 1;
    away->PosX = 300.0f;
    away->PosY = 300.0f;
    for (int k = 0; k < 3; ++k) Lying(5, 3);
    const struct {
        const char* name;
        int spielAktiv, anMaus, move, sudokuLoesen;
    } states[] = {{"play", 1, 0, 0, 0},
                  {"intro", 0, 0, 0, 0},
                  {"held", 1, 1, 0, 0},
                  {"gliding", 1, 0, 2, 0},
                  {"solving", 1, 0, 0, 2}};
    int pickUps = 0;
    for (const auto& st : states) {
        // The scan runs 2 px by 3 px over columns 1 to 4, from slot 3 down to 50 px below slot 0.
        for (int y = static_cast<int>(SlotY(3)); y <= static_cast<int>(SlotY(0)) + 50; y += 2) {
            for (int x = static_cast<int>(ColumnX(1)); x <= static_cast<int>(ColumnX(4)); x += 3) {
                for (const auto& t : *BuchstabenListe) {
                    if (t == away) continue;
                    // Each point starts with every lying tile free, so an earlier pick-up cannot
                    // change the next result.
                    t->Belegt = 0;
                    t->AnMaus = 0;
                    t->Merk = 0;
                }
                SpielAktiv = st.spielAktiv;
                AnMaus = st.anMaus;
                Move = st.move;
                SudokuLoesen = st.sudokuLoesen;
                fake->Mouse(x, y, false);
                // With the button up, any press still counted from the last point is used up, so
                // the press on the next line is the only one.
                MouseHit(1);
                fake->Mouse(x, y, true);
                // Asked before SpaltenSchritt, which may take the press and set Merk.
                const bool guard = NehmbarerSteinUnterMaus();
                SpaltenSchritt();
                fake->draws.clear();
                bool picked = false;
                for (const auto& t : *BuchstabenListe) picked = picked || t->Merk == 1;
                ASSERT_EQ(guard, picked) << st.name << " at " << x << ", " << y;
                pickUps += picked ? 1 : 0;
            }
        }
    }
    // Ensures the scan reached at least one tile; a guard and pick-up that never fire would agree
    // everywhere.
    EXPECT_GT(pickUps, 0);
}

TEST_F(ColumnsTest, APressOffEveryTopTileStaysCounted) {
    Lying(4, 1);
    Lying(4, 1);
    // In the lower tile's zone only, below the top tile's.
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(0)) + 44, true);
    SpaltenSchritt();
    EXPECT_EQ(AnMaus, 0);
    EXPECT_TRUE(Highlights().empty());
    EXPECT_EQ(MouseHit(1), 1);
}

TEST_F(ColumnsTest, APressReleasedBeforeTheQueryIsUsedUpWithoutAPickUp) {
    auto top = Lying(4, 1);
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(0)) + 20, false);
    // A press is counted though the button is up: the step uses it up without picking anything.
    fake->AddPresses(1);
    SpaltenSchritt();
    EXPECT_EQ(top->Merk, 0);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(MouseHit(1), 0);
}

TEST_F(ColumnsTest, AHeldButtonWithoutANewPressPicksNothingUp) {
    auto top = Lying(4, 1);
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(0)) + 20, true);
    // Held button with no press left picks nothing up.
    MouseHit(1);  // someone else took the press
    SpaltenSchritt();
    EXPECT_EQ(top->Merk, 0);
    EXPECT_EQ(AnMaus, 0);
}

TEST_F(ColumnsTest, APressMadeElsewhereAndHeldOntoATopTilePicksItUp) {
    auto top = Lying(4, 1);
    fake->Mouse(5, 5, true);
    // Not over a tile, so the press is left counted and is used on the next pass.
    SpaltenSchritt();
    EXPECT_EQ(AnMaus, 0);
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(0)) + 20, true);
    SpaltenSchritt();
    EXPECT_EQ(top->Merk, 1);
    EXPECT_EQ(AnMaus, 1);
}

// The tile in flight sits between the two in list order but takes no slot, so the last tile stands
// at slot 1 and the count is 2.
TEST_F(ColumnsTest, TilesOnTheirWayTakeNoSlotAndAreNotCountedForTheTopRule) {
    auto low = Lying(4, 1);
    auto away = Lying(4, 1);
    away->ImFeld = 1;
    away->Move = 2;
    away->PosX = 600.0f;
    away->PosY = 200.0f;
    away->Start_X = 400.0f;
    away->Start_Y = 200.0f;
    away->FeldX = 3;
    away->FeldY = 3;
    auto top = Lying(4, 1);
    fake->Mouse(static_cast<int>(ColumnX(1)) + 50, static_cast<int>(SlotY(1)) + 20, true);
    SpaltenSchritt();
    EXPECT_FLOAT_EQ(low->PosY, SlotY(0));
    EXPECT_FLOAT_EQ(top->PosY, SlotY(1));
    EXPECT_EQ(top->Merk, 1);
    EXPECT_EQ(TextsOf(fake->draws)[0].text, "2");
    // Drawn where it stood, then moved by its flight in the same pass.
    const auto letters = Letters();
    EXPECT_FLOAT_EQ(letters[1].x, 600.0f);
    // Each pass moves a flying tile a tenth of the way to Start: 600 toward 400 gives 580.
    EXPECT_FLOAT_EQ(away->PosX, 580.0f);
}

TEST_F(ColumnsTest, EveryTileFliesWhateverItsState) {
    // Held, placed and lying tiles with a flight each take one step per pass.
    int belegt[] = {0, 1, 2};
    std::vector<TBuchstabenPtr> tiles;
    for (int b : belegt) {
        auto tile = Lying(b, b + 1);
        tile->Belegt = b;
        tile->ImFeld = 1;
        tile->Move = 2;
        tile->PosX = 700.0f;
        tile->Start_X = 600.0f;
        tile->FeldX = b;
        tiles.push_back(tile);
    }
    SpaltenSchritt();
    // 700 toward 600 moves by a tenth, to 690, whatever Belegt is.
    for (const auto& tile : tiles) EXPECT_FLOAT_EQ(tile->PosX, 690.0f) << tile->Belegt;
}

}  // namespace
