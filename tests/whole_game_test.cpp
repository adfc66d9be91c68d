// Whole games on the bundled boards, from the menu through the intro and play to an end
// box and back, frame by frame against the recording fake.
#include <gtest/gtest.h>

#include <vector>

#include "play/Iso.h"
#include "tests/GamePlayer.h"
#include "tests/PlayByHand.h"
#include "tests/TestSupport.h"
#include "tools/boardgen/BoardFile.h"

namespace {

class WholeGameTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(false); }

    void Start(bool ownBoard) {
        fake = &StartWithBundledBoards(ownBoard);
        fake->keepFrames = false;
        fake->clockMs = 5000;
        fake->msPerFrame = 17;
        SeedRnd(1234);
        player = std::make_unique<GamePlayer>(*fake);
        ASSERT_GT(OrdnerAnzahl, 0) << "no bundled boards in the run folder";
    }

    // The first bundled board of 9 x 9 cells.
    static int NineByNine() {
        for (const auto& o : *OrdnerDataList)
            if (o->FeldXAnzahl == 9 && o->FeldYAnzahl == 9) return o->OrdnerNr;
        return 0;
    }

    // The board with the fewest cells that has a file.
    static int Smallest() {
        int best = 0, cells = 0;
        for (const auto& o : *OrdnerDataList) {
            const int n = o->FeldXAnzahl * o->FeldYAnzahl;
            if (o->DateiAnzahl > 0 && (best == 0 || n < cells)) {
                best = o->OrdnerNr;
                cells = n;
            }
        }
        return best;
    }

    void StartNineByNine() {
        const int nr = NineByNine();
        ASSERT_NE(nr, 0);
        player->Choose(nr, 1);
        ASSERT_EQ(OrdnerNr, nr);
        player->StartGame();
        ASSERT_EQ(AktiverScreen, Screen::Game);
        ASSERT_TRUE(player->WaitForPlay());
    }

    // Two empty puzzle cells with different letters that share no row, column or region.
    static std::pair<Feld, Feld> TwoApart() {
        std::vector<Feld> empty;
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                if (Zelle(x, y).FarbeNr > 0 && Zelle(x, y).Wert == 0) empty.push_back({x, y});
        for (const Feld a : empty)
            for (const Feld b : empty)
                if (a.x != b.x && a.y != b.y &&
                    Zelle(a.x, a.y).FarbeNr != Zelle(b.x, b.y).FarbeNr &&
                    Zelle(a.x, a.y).Loesung != Zelle(b.x, b.y).Loesung)
                    return {a, b};
        ADD_FAILURE() << "no two such cells";
        return {};
    }

    static int Letter(Feld f) { return Zelle(f.x, f.y).Loesung - 1; }

    // An empty puzzle cell whose letter has at least two tiles left in its column.
    static Feld EmptyWithTileLeft() {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                if (Zelle(x, y).FarbeNr > 0 && Zelle(x, y).Wert == 0 &&
                    SteineInSpalte(Letter({x, y})) > 1)
                    return {x, y};
        ADD_FAILURE() << "no letter with two tiles left";
        return {};
    }

    // The block as the player left it after a win: every puzzle cell holds its solution
    // letter, placed by the player or given, and every tile stands placed on its cell.
    static void ExpectWonByThePlayer(int placed) {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x) {
                const TSpielFeld& c = Zelle(x, y);
                if (c.FarbeNr == 0) continue;
                EXPECT_EQ(c.Wert, c.Loesung) << x << "," << y;
                EXPECT_EQ(c.Belegt, 1) << x << "," << y;
            }
        EXPECT_EQ(BuchstabenListe->Count(), placed);
        for (const auto& t : *BuchstabenListe) {
            EXPECT_EQ(t->Belegt, 2);
            EXPECT_EQ(Zelle(t->FeldX, t->FeldY).Wert, t->Wert + 1);
        }
        EXPECT_EQ(BuchstabenCheckListe->Count(), 0);
    }

    static int EmptyCells() {
        int n = 0;
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                n += Zelle(x, y).FarbeNr > 0 && Zelle(x, y).Wert == 0 ? 1 : 0;
        return n;
    }

    static bool Drawn(const std::vector<DrawCall>& draws, const std::string& text) {
        for (const DrawCall& d : draws)
            if (d.kind == DrawCall::Text && d.text == text) return true;
        return false;
    }

    FakeDevice* fake = nullptr;
    std::unique_ptr<GamePlayer> player;
};

TEST_F(WholeGameTest, NineByNinePlayedToTheCongratulationAndBackToTheMenu) {
    StartNineByNine();
    const TFileDataPtr datei = Ordner(OrdnerNr)->FileData[0];
    EXPECT_TRUE(SpielFeld.SameAs(datei->SpielFeld));
    EXPECT_GE(DataNr, 1);
    EXPECT_LE(DataNr, DataAnzahl);
    // After the intro each letter has one tile for every cell that waits for it.
    for (int wert = 0; wert < 26; ++wert) {
        int waiting = 0;
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                waiting += Zelle(x, y).Wert == 0 && Zelle(x, y).Loesung == wert + 1 ? 1 : 0;
        EXPECT_EQ(TilesOf(wert), waiting) << "letter " << wert;
    }
    const int empty = EmptyCells();
    ASSERT_GT(empty, 0);

    player->FillWithSolution();
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    EXPECT_EQ(SpielAktiv, 0);
    ExpectWonByThePlayer(empty);
    const auto draws = player->LookAt(5, 5);
    EXPECT_TRUE(Drawn(draws, "Glückwunsch!"));
    EXPECT_TRUE(Drawn(draws, "Du hast das Sudokufeld erfolgreich gelöst."));

    // The board no longer takes a tile, and the buttons do nothing.
    player->ClickHauptmenue();
    EXPECT_EQ(AktiverScreen, Screen::Game);
    ASSERT_TRUE(player->CloseBox());
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    EXPECT_EQ(MessageBoxTimerAktiv, 1);
    EXPECT_EQ(ButtonAktiv, 0);
    // The letters stay in the loaded data, and the menu runs with the same choice.
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& c = *datei->SpielFeld(DataNr - 1, x, y);
            EXPECT_EQ(c.Wert, c.Loesung);
        }
    const int presents = fake->presents;
    EXPECT_TRUE(Drawn(player->LookAt(5, 5), "Spielbrett auswahl"));
    EXPECT_EQ(fake->presents, presents + 1);
    EXPECT_EQ(OrdnerNr, NineByNine());
}

TEST_F(WholeGameTest, WrongLetterShowsDimmedAndBlocksTheWinUntilMovedAway) {
    StartNineByNine();
    const auto [a, b] = TwoApart();
    const int la = Letter(a), lb = Letter(b);
    player->PlaceFromColumn(lb, a.x, a.y);  // each on the other's cell
    player->PlaceFromColumn(la, b.x, b.y);
    player->FillWithSolution();
    ASSERT_EQ(EmptyCells(), 0);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    EXPECT_EQ(SpielAktiv, 1);
    EXPECT_EQ(Zelle(a.x, a.y).Doppelt, 1);

    player->ClickPruefen();
    ASSERT_EQ(SudokuPruefen, 1);
    const auto draws = player->LookAt(5, 5);
    int dimmed = 0;
    for (const DrawCall& d : draws) {
        if (d.name.find("buchstaben.png") == std::string::npos) continue;
        if (d.x == static_cast<float>(IsoScreenX(a.x, a.y)) &&
            d.y == static_cast<float>(IsoScreenY(a.x, a.y) - 3)) {
            EXPECT_EQ(d.frame, lb);
            EXPECT_FLOAT_EQ(d.alpha, 0.3f);
            ++dimmed;
        }
    }
    EXPECT_EQ(dimmed, 1);
    EXPECT_TRUE(Drawn(draws, "Feld nicht Prüfen"));
    player->Frames(20, 5, 5, false);
    EXPECT_EQ(MessageBoxAnzeigen, 0);

    // Picked up from the board: the wrong letter goes home, the other moves over.
    player->MoveFromBoard(a.x, a.y, 60, 300);
    EXPECT_EQ(Zelle(a.x, a.y).Wert, 0);
    EXPECT_EQ(SteineInSpalte(lb), 1);
    player->MoveFromBoard(b.x, b.y, CellMouseX(a.x, a.y), CellMouseY(a.x, a.y));
    EXPECT_EQ(Zelle(a.x, a.y).Wert, la + 1);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    player->PlaceFromColumn(lb, b.x, b.y);
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    EXPECT_EQ(SpielAktiv, 0);
    ExpectWonByThePlayer(BuchstabenListe->Count());
    EXPECT_TRUE(player->CloseBox());
}

TEST_F(WholeGameTest, SolvingAfterAFewPlacedTilesEndsWithTheHintBox) {
    StartNineByNine();
    const auto [a, b] = TwoApart();
    player->PlaceFromColumn(Letter(b), a.x, a.y);  // wrong
    const Feld c = EmptyWithTileLeft();
    player->PlaceFromColumn(Letter(c), c.x, c.y);  // right
    ASSERT_EQ(Zelle(a.x, a.y).Belegt, 1);
    ASSERT_EQ(Zelle(c.x, c.y).Belegt, 1);

    player->ClickLoesen();
    ASSERT_NE(SudokuLoesen, 0);
    for (int i = 0; i < 3000 && SudokuLoesen != 0; ++i) player->Frame(5, 5, false);
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    EXPECT_EQ(SpielAktiv, 0);  // the last landing won first
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& cell = Zelle(x, y);
            if (cell.FarbeNr == 0) continue;
            EXPECT_EQ(cell.Wert, cell.Loesung) << x << "," << y;
            EXPECT_EQ(cell.Belegt, cell.Fest == 1 ? 1 : 3) << x << "," << y;
            EXPECT_EQ(cell.MerkWert, 0);
        }
    EXPECT_EQ(BuchstabenListe->Count(), 0);
    const auto draws = player->LookAt(5, 5);
    EXPECT_TRUE(Drawn(draws, "Hinweis!"));
    EXPECT_TRUE(Drawn(draws, "Du hast es leider nicht geschaft!"));
    EXPECT_FALSE(Drawn(draws, "Glückwunsch!"));
    EXPECT_TRUE(player->CloseBox());
    EXPECT_EQ(MessageBoxAnzeigen, 0);
}

TEST_F(WholeGameTest, HauptmenueInTheMiddleOfAGameThenANewGame) {
    StartNineByNine();
    const auto [a, b] = TwoApart();
    player->PlaceFromColumn(Letter(a), a.x, a.y);
    const Feld c = EmptyWithTileLeft();
    player->PlaceFromColumn(Letter(c), b.x, b.y);
    ASSERT_EQ(Zelle(b.x, b.y).Belegt, 1);
    player->ClickPruefen();
    const int tiles = BuchstabenListe->Count();
    const TFileDataPtr datei = Ordner(OrdnerNr)->FileData[0];
    const int block = DataNr - 1;

    // Let a tile go over "Hauptmenü" and leave while it glides home.
    const int mx = ImageMiddleX(button003_bmp, 6), my = ImageMiddleY(button003_bmp, 630);
    const auto [px, py] = TopTilePoint(Letter(b));
    player->Frame(px, py, true);
    ASSERT_EQ(AnMaus, 1);
    player->Frame(mx, my, true);
    player->Frame(mx, my, false);
    ASSERT_EQ(Move, 1);
    player->ClickHauptmenue();
    ASSERT_EQ(AktiverScreen, Screen::Menu);
    // Leaving resets nothing of the game.
    EXPECT_EQ(Move, 1);
    EXPECT_EQ(SpielAktiv, 1);
    EXPECT_EQ(SudokuPruefen, 1);
    EXPECT_EQ(BuchstabenListe->Count(), tiles);
    EXPECT_EQ(datei->SpielFeld(block, a.x, a.y)->Wert, Letter(a) + 1);
    EXPECT_EQ(datei->SpielFeld(block, b.x, b.y)->Wert, Letter(c) + 1);

    // A new game on the smallest board: the old glide lands there without effect.
    const int smallest = Smallest();
    player->Choose(smallest, 1);
    player->StartGame();
    ASSERT_EQ(AktiverScreen, Screen::Game);
    EXPECT_EQ(FeldXAnzahl, Ordner(smallest)->FeldXAnzahl);
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(SpielAktiv, 0);
    EXPECT_EQ(AlleSteineEingeblendet, 0);
    for (int i = 0; i < 100 && Move != 0; ++i) player->Frame(5, 5, false);
    EXPECT_EQ(Move, 0);
    for (const auto& t : *BuchstabenListe) {
        EXPECT_EQ(t->Merk, 0);
        EXPECT_EQ(t->Belegt, 0);
    }
    ASSERT_TRUE(player->WaitForPlay());
    EXPECT_EQ(SudokuPruefen, 1);  // carried over
    const int empty = EmptyCells();
    player->FillWithSolution();
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    ExpectWonByThePlayer(empty);
    EXPECT_TRUE(player->CloseBox());
}

// Every file of every bundled board, from the menu to "Glückwunsch!" and back.
TEST_F(WholeGameTest, EveryBundledFileCanBeWonFromTheMenu) {
    fake->msPerFrame = 101;  // a timed step in every frame: short intros
    for (int o = 1; o <= OrdnerAnzahl; ++o) {
        for (int d = 1; d <= Ordner(o)->DateiAnzahl; ++d) {
            SCOPED_TRACE(Ordner(o)->Ordner + " file " + std::to_string(d));
            player->Choose(o, d);
            player->StartGame();
            ASSERT_EQ(AktiverScreen, Screen::Game);
            ASSERT_TRUE(player->WaitForPlay());
            const int empty = EmptyCells();
            player->FillWithSolution();
            EXPECT_EQ(MessageBoxAnzeigen, 1);
            ExpectWonByThePlayer(empty);
            ASSERT_TRUE(player->CloseBox());
        }
    }
}

// A board of the player's own larger than 9 x 9 is loaded and played like the bundled
// ones, though its outer cells lie out of the window: the fake's mouse still reaches them.
TEST_F(WholeGameTest, OwnTwelveByTwelveBoardCanBeWonFromTheMenu) {
    Start(true);
    int own = 0;
    for (const auto& o : *OrdnerDataList)
        if (o->Ordner == boardgen::kOwnBoard) own = o->OrdnerNr;
    ASSERT_NE(own, 0) << "the own board was not loaded";
    fake->msPerFrame = 101;
    player->Choose(own, 1);
    player->StartGame();
    ASSERT_EQ(AktiverScreen, Screen::Game);
    ASSERT_EQ(FeldXAnzahl, 12);
    ASSERT_EQ(FeldYAnzahl, 12);
    ASSERT_TRUE(player->WaitForPlay());
    int outside = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            outside += CellMouseX(x, y) < 0 || CellMouseX(x, y) >= GraphicsWidth() ||
                       CellMouseY(x, y) < 0 || CellMouseY(x, y) >= GraphicsHeight();
    EXPECT_GT(outside, 0);
    const int empty = EmptyCells();
    player->FillWithSolution();
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    ExpectWonByThePlayer(empty);
    EXPECT_TRUE(player->CloseBox());
}

}  // namespace
