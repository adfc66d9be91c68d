// Automatic solving: its three states on their own, and through the game screen with the
// guards that keep it apart from the player's drags.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "play/Flug.h"
#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "play/Loesen.h"
#include "play/Ziehen.h"
#include "tests/PlayByHand.h"
#include "tests/TestSupport.h"

namespace {

// kSolution4 by rows: 1234 / 3412 / 2143 / 4321; letter index = number - 1.
class SolveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        fake->clockMs = 10000;
        MakePlayedBlock(kSolution4, kRegions4);
    }

    // What "Sudoku Lösen" does before this step runs.
    static void ClickSolve() {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x) {
                TSpielFeld& c = Zelle(x, y);
                if (c.FarbeNr > 0 && c.Fest == 0) c.MerkWert = c.Loesung;
            }
        SudokuLoesen = 1;
    }

    // The solving step and the flights of one frame.
    void Frame() {
        LoesenSchritt();
        for (const auto& t : *BuchstabenListe) FlugSchritt(*t);
        fake->clockMs += 17;
    }
    // Frames until solving has ended; the number run.
    int SolveToEnd(int limit = 2000) {
        int n = 0;
        while (SudokuLoesen != 0 && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    // A column tile of the letter, placed by the player on cell (x, y).
    static TBuchstabenPtr Place(int wert, int x, int y) {
        TBuchstabenPtr tile;
        for (const auto& t : *BuchstabenListe)
            if (t->Wert == wert && t->ImFeld == 0) tile = t;
        tile->Belegt = 2;
        tile->ImFeld = 1;
        tile->Ausblenden = 1;
        tile->FeldX = x;
        tile->FeldY = y;
        tile->PosX = static_cast<float>(IsoScreenX(x, y));
        tile->PosY = static_cast<float>(IsoScreenY(x, y) - 3);
        Zelle(x, y).Wert = wert + 1;
        Zelle(x, y).Belegt = 1;
        return tile;
    }

    static std::vector<TBuchstabenPtr> Flying() {
        std::vector<TBuchstabenPtr> f;
        for (const auto& t : *BuchstabenListe)
            if (t->Move == 2) f.push_back(t);
        return f;
    }

    static void ExpectSolved() {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x) {
                const TSpielFeld& c = Zelle(x, y);
                EXPECT_EQ(c.Wert, c.Loesung) << x << "," << y;
                EXPECT_NE(c.Belegt, 0) << x << "," << y;
                EXPECT_EQ(c.MerkWert, 0) << x << "," << y;
            }
    }

    FakeDevice* fake = nullptr;
};

TEST_F(SolveTest, WithoutPlacedTilesTheFirstMissingLetterLeavesInTheClickFrame) {
    StartPlayByHand({{1, 0}, {2, 2}});
    ClickSolve();
    LoesenSchritt();
    EXPECT_EQ(SudokuLoesen, 3);
    EXPECT_EQ(fake->soundsPlayed, 1);  // the end of state 2
    EXPECT_EQ(AlphaTimer, fake->clockMs);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->Wert, 1);
    EXPECT_EQ(flying[0]->FeldX, 1);
    EXPECT_EQ(flying[0]->FeldY, 0);
    EXPECT_EQ(flying[0]->ImFeld, 1);
    EXPECT_EQ(flying[0]->Start_X, static_cast<float>(IsoScreenX(1, 0)));
    EXPECT_EQ(flying[0]->Start_Y, static_cast<float>(IsoScreenY(1, 0) - 3));
    EXPECT_EQ(Zelle(1, 0).MerkWert, 0);
    EXPECT_EQ(Zelle(2, 2).MerkWert, 4);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
}

// From the clock's start value; also shortly before it wraps past 0x7FFFFFFF or 0xFFFFFFFF.
class SolveClockTest : public SolveTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SolveClockTest, MissingLettersLeaveOnePerStepOfMoreThan100Milliseconds) {
    fake->clockMs = static_cast<int>(GetParam());
    StartPlayByHand({{1, 0}, {2, 2}, {3, 3}});
    AlphaTimer = static_cast<int>(GetParam() - 1000);  // the last step long ago
    ClickSolve();
    LoesenSchritt();
    ASSERT_EQ(Flying().size(), 1u);
    const auto stamp = static_cast<std::uint32_t>(AlphaTimer);
    struct Step {
        int ms;
        size_t flying;
    };
    for (const Step s : {Step{50, 1}, Step{100, 1}, Step{101, 2}, Step{201, 2}, Step{202, 3}}) {
        fake->clockMs = static_cast<int>(stamp + static_cast<std::uint32_t>(s.ms));
        LoesenSchritt();
        EXPECT_EQ(Flying().size(), s.flying) << s.ms << " ms";
    }
    EXPECT_EQ(SudokuLoesen, 3);
}

INSTANTIATE_TEST_SUITE_P(Starts, SolveClockTest,
                         ::testing::Values(10000u, 0x80000000u - 120, 0u - 120));

TEST_F(SolveTest, TheTopTileOfAColumnGoesToTheFirstWaitingCell) {
    // Two tiles of letter index 0: first the one of (2, 1), then the one of (0, 0).
    StartPlayByHand({{2, 1}, {0, 0}});
    TBuchstabenPtr bottom = BuchstabenListe->First(), top = BuchstabenListe->Last();
    ClickSolve();
    LoesenSchritt();
    ASSERT_EQ(top->Move, 2);
    EXPECT_EQ(top->FeldX, 0);
    EXPECT_EQ(top->FeldY, 0);
    EXPECT_EQ(bottom->Move, 0);
    fake->clockMs += 101;
    LoesenSchritt();
    EXPECT_EQ(bottom->Move, 2);
    EXPECT_EQ(bottom->FeldX, 2);
    EXPECT_EQ(bottom->FeldY, 1);
}

TEST_F(SolveTest, PlacedTilesAreResentFirstAndTheirCellsEmptiedAtOnce) {
    StartPlayByHand({{1, 0}, {2, 2}});
    TBuchstabenPtr wrong = Place(1, 2, 2);  // letter index 1 where index 3 belongs
    ClickSolve();
    LoesenSchritt();
    EXPECT_EQ(SudokuLoesen, 2);
    EXPECT_EQ(fake->soundsPlayed, 0);
    EXPECT_EQ(Zelle(2, 2).Wert, 0);
    EXPECT_EQ(Zelle(2, 2).Belegt, 0);
    EXPECT_EQ(wrong->Move, 2);
    EXPECT_EQ(wrong->Belegt, 0);
    EXPECT_EQ(wrong->ImFeld, 1);
    EXPECT_EQ(wrong->FeldX, 1);
    EXPECT_EQ(wrong->FeldY, 0);
    EXPECT_EQ(Zelle(1, 0).MerkWert, 0);
    EXPECT_EQ(Zelle(2, 2).MerkWert, 4);

    // State 2 waits for the landing, then drops the re-sent tile with a click.
    while (wrong->Move == 2) {
        Frame();
        EXPECT_EQ(SudokuLoesen, 2);
    }
    EXPECT_EQ(Zelle(1, 0).Wert, 2);
    EXPECT_EQ(Zelle(1, 0).Belegt, 3);
    Frame();
    EXPECT_EQ(SudokuLoesen, 3);
    EXPECT_EQ(fake->soundsPlayed, 1);
    EXPECT_EQ(TilesOf(1), 0);

    SolveToEnd();
    EXPECT_EQ(fake->soundsPlayed, 2);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    EXPECT_EQ(BuchstabenListe->Count(), 0);
    ExpectSolved();
}

TEST_F(SolveTest, RightlyPlacedTileMayMoveOnAndItsCellGetsAnother) {
    StartPlayByHand({{2, 1}, {0, 0}});
    TBuchstabenPtr placed = Place(0, 2, 1);
    ClickSolve();
    LoesenSchritt();
    // (0, 0) comes first in scan order and takes the placed tile away from (2, 1).
    EXPECT_EQ(placed->FeldX, 0);
    EXPECT_EQ(placed->FeldY, 0);
    EXPECT_EQ(Zelle(2, 1).Wert, 0);
    EXPECT_EQ(Zelle(2, 1).MerkWert, 1);
    SolveToEnd();
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

TEST_F(SolveTest, BoardFilledByThePlayerEndsBothStatesInOneFrame) {
    StartPlayByHand({{1, 0}, {2, 2}});
    Place(3, 1, 0);  // both wrong
    Place(1, 2, 2);
    ClickSolve();
    int sounds = 0;
    while (SudokuLoesen == 1 || SudokuLoesen == 2) {
        sounds = fake->soundsPlayed;
        Frame();
    }
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(fake->soundsPlayed, sounds + 2);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

TEST_F(SolveTest, WaitingCellWithoutATileIsPassedOverAndSolvingStillEnds) {
    StartPlayByHand({{1, 0}, {2, 2}});
    ListRemove(*BuchstabenListe, BuchstabenListe->First());  // (1, 0)'s tile is gone
    ClickSolve();
    LoesenSchritt();
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->FeldX, 2);
    SolveToEnd();
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    EXPECT_EQ(Zelle(1, 0).Wert, 0);
    EXPECT_EQ(Zelle(1, 0).MerkWert, 2);
    EXPECT_EQ(Zelle(2, 2).Wert, 4);
}

// A flight that lands before the next step is due must not end solving with a cell left
// that a column could still serve.
TEST_F(SolveTest, QuickLandingDoesNotEndSolvingEarly) {
    StartPlayByHand({{1, 0}, {2, 2}});
    ClickSolve();
    LoesenSchritt();
    ASSERT_EQ(Flying().size(), 1u);
    TBuchstabenPtr first = Flying()[0];
    first->PosX = first->Start_X;
    first->PosY = first->Start_Y;
    FlugSchritt(*first);
    ASSERT_EQ(first->Move, 0);
    fake->clockMs += 17;
    LoesenSchritt();
    EXPECT_EQ(SudokuLoesen, 3);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    SolveToEnd();
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

// A tile still gliding home after the player let go is left to its glide, and solving
// waits for it instead of ending with its cell empty.
TEST_F(SolveTest, DraggedTileIsNotSentAndSolvingWaitsUntilItIsHome) {
    StartPlayByHand({{1, 0}});
    TBuchstabenPtr tile = BuchstabenListe->First();
    tile->Belegt = 1;
    tile->Merk = 1;
    tile->AnMaus = 1;
    BWert = tile->Wert;
    Move = 1;
    Start_X = tile->PosX;
    Start_Y = tile->PosY;
    BtmpPosX = Start_X + 200.0f;
    BtmpPosY = Start_Y - 300.0f;
    ClickSolve();
    int frames = 0;
    while (Move != 0 && frames < 200) {
        Frame();
        GleitSchritt();
        EXPECT_EQ(tile->Move, 0);
        EXPECT_EQ(SudokuLoesen, 3);
        EXPECT_EQ(MessageBoxAnzeigen, 0);
        ++frames;
    }
    ASSERT_EQ(Move, 0);
    EXPECT_EQ(tile->Merk, 0);
    SolveToEnd();
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

// ---- through the game screen ----

class SolveInGameTest : public SolveTest {
  protected:
    void SetUp() override {
        SolveTest::SetUp();
        fake->msPerFrame = 17;
        StartPlayByHand({{1, 0}, {2, 2}, {3, 3}});
    }
    int SolveX() const { return ImageMiddleX(button004_bmp, 894); }
    int SolveY() const { return 642 + ImageHeight(button004_bmp) - 4; }
    int MenuX() const { return ImageMiddleX(button003_bmp, 6); }
    int MenuY() const { return ImageMiddleY(button003_bmp, 630); }
    // Frames with the mouse resting until solving has ended.
    int RunSolving(int limit = 2000) {
        int n = 0;
        while (SudokuLoesen != 0 && n < limit) n += GameFrames(*fake, 1, 5, 5, false);
        return n;
    }
};

TEST_F(SolveInGameTest, SolvedPuzzleShowsTheHintBoxAndItsOkLeadsToTheMenu) {
    const int w = Zelle(1, 0).Loesung - 1;
    DragInGame(*fake, TopTileMouseX(w), TopTileMouseY(w), CellMouseX(1, 0), CellMouseY(1, 0));
    ASSERT_EQ(Zelle(1, 0).Belegt, 1);
    ClickInGame(*fake, SolveX(), SolveY());
    ASSERT_NE(SudokuLoesen, 0);
    // The last landing wins first; the next frame turns the box into the hint box.
    bool sawWinBox = false;
    while (SudokuLoesen != 0 && fake->presents < 5000) {
        GameFrames(*fake, 1, 5, 5, false);
        sawWinBox = sawWinBox || MessageBoxAnzeigen == 1;
    }
    EXPECT_TRUE(sawWinBox);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    EXPECT_EQ(SpielAktiv, 0);
    ExpectSolved();
    EXPECT_EQ(BuchstabenListe->Count(), 0);

    // "Hauptmenü" does nothing while the box shows.
    ClickInGame(*fake, MenuX(), MenuY());
    EXPECT_EQ(AktiverScreen, Screen::Game);
    GameFrames(*fake, 30, 5, 5, false);  // fade-in done
    const DrawCall* title = nullptr;
    for (const auto& d : fake->frames.back())
        if (d.kind == DrawCall::Text && d.text == "Hinweis!") title = &d;
    ASSERT_NE(title, nullptr);
    const int okX = 1024 / 2 - ImageWidth(MessageBoxButton2_PNG) / 2 + 54;
    const int okY = 768 / 2 - ImageHeight(MessageBoxButton2_PNG) / 2 + 48 + 14;
    ClickInGame(*fake, okX, okY);
    GameFrames(*fake, 60, okX, okY, false);
    EXPECT_EQ(AktiverScreen, Screen::Menu);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
}

TEST_F(SolveInGameTest, NoTileCanBePickedUpWhileSolvingRuns) {
    const int w = Zelle(2, 2).Loesung - 1;
    ClickInGame(*fake, SolveX(), SolveY());
    ASSERT_NE(SudokuLoesen, 0);
    const int sounds = fake->soundsPlayed;
    GameFrames(*fake, 1, TopTileMouseX(w), TopTileMouseY(w), true);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_FALSE(MerkStein());
    EXPECT_EQ(fake->soundsPlayed, sounds);
    GameFrames(*fake, 1, TopTileMouseX(w), TopTileMouseY(w), false);
    RunSolving();
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

TEST_F(SolveInGameTest, SolveClickIsUsedUpWhileADroppedTileGlides) {
    const int w = Zelle(1, 0).Loesung - 1;
    // Let go over the button itself: the tile glides home from there.
    const int x0 = TopTileMouseX(w), y0 = TopTileMouseY(w);
    GameFrames(*fake, 1, x0, y0, true);
    GameFrames(*fake, 1, SolveX(), SolveY(), true);
    GameFrames(*fake, 1, SolveX(), SolveY(), false);
    ASSERT_EQ(Move, 1);
    ClickInGame(*fake, SolveX(), SolveY());
    EXPECT_NE(Move, 0);
    EXPECT_EQ(SudokuLoesen, 0);
    while (Move != 0 && fake->presents < 500) GameFrames(*fake, 1, 5, 5, false);
    EXPECT_EQ(SudokuLoesen, 0);
    // Once it is home the button works.
    ClickInGame(*fake, SolveX(), SolveY());
    EXPECT_NE(SudokuLoesen, 0);
    RunSolving();
    ExpectSolved();
}

// A tile taken from the board and glided home that solving sends in the very next frame
// flies from its slot, not from the cell it left.
TEST_F(SolveInGameTest, TileGlidedHomeFromTheBoardFliesFromItsSlot) {
    const int w = Zelle(1, 0).Loesung - 1;
    DragInGame(*fake, TopTileMouseX(w), TopTileMouseY(w), CellMouseX(1, 0), CellMouseY(1, 0));
    ASSERT_EQ(Zelle(1, 0).Belegt, 1);
    GameFrames(*fake, 1, CellMouseX(1, 0), CellMouseY(1, 0), true);
    TBuchstabenPtr tile = MerkStein();
    ASSERT_TRUE(tile);
    GameFrames(*fake, 1, 5, 5, false);
    ASSERT_EQ(Move, 1);
    // "Sudoku Lösen" pressed while the tile glides home, released once it is there.
    GameFrames(*fake, 1, SolveX(), SolveY(), true);
    ASSERT_EQ(ButtonAktiv, 12);
    for (int i = 0; i < 200 && Move != 0; ++i) GameFrames(*fake, 1, SolveX(), SolveY(), true);
    ASSERT_EQ(Move, 0);
    const float slotX = BPosX + 80.0f * static_cast<float>(tile->Spalte);
    const float slotY = BPosY;
    GameFrames(*fake, 1, SolveX(), SolveY(), false);
    ASSERT_EQ(SudokuLoesen, 3);
    ASSERT_EQ(tile->ImFeld, 1);
    EXPECT_EQ(tile->FeldX, 1);
    EXPECT_EQ(tile->FeldY, 0);
    // Drawn at its slot in the click frame, then the first tenth of its flight.
    std::vector<DrawCall> drawn;
    for (const DrawCall& d : fake->frames.back()) {
        const std::string suffix = "/buchstaben.png";
        if (d.name.size() >= suffix.size() &&
            d.name.compare(d.name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            d.frame == w)
            drawn.push_back(d);
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, slotX);
    EXPECT_EQ(drawn[0].y, slotY);
    EXPECT_EQ(tile->Move, 2);
    EXPECT_NEAR(tile->PosX, slotX - (slotX - tile->Start_X) / 10.0f, 0.01f);
    EXPECT_NEAR(tile->PosY, slotY - (slotY - tile->Start_Y) / 10.0f, 0.01f);
    RunSolving();
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

// A quick release and press between two frames, with a tile held over the button: the
// click completes on the release, which also lets the tile go. Solving must still end,
// and with the board full.
TEST_F(SolveInGameTest, TileHeldWhenSolvingStartsDoesNotStallIt) {
    const int w = Zelle(1, 0).Loesung - 1;
    GameFrames(*fake, 1, TopTileMouseX(w), TopTileMouseY(w), true);
    ASSERT_EQ(AnMaus, 1);
    GameFrames(*fake, 1, SolveX(), SolveY(), true);
    fake->AddPresses(1);
    GameFrames(*fake, 1, SolveX(), SolveY(), true);
    ASSERT_EQ(ButtonAktiv, 12);
    GameFrames(*fake, 1, SolveX(), SolveY(), false);
    ASSERT_NE(SudokuLoesen, 0);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(Move, 1);
    const int frames = RunSolving();
    EXPECT_LT(frames, 2000);
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    ExpectSolved();
}

}  // namespace
