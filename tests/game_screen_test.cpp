// The game screen frame by frame: its own drawing, the buttons with their guards, the
// texts, the win test and the end boxes, the cursor, and what the order of the steps means
// for states set within one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "play/HauptSpiel.h"
#include "tests/PlayByHand.h"
#include "tests/SpielAufbau.h"
#include "tests/TestNames.h"

namespace {

struct Knopf {
    const TImage* image;
    int x, y;
};
const Knopf kHauptmenu{&button003_bmp, 6, 630};
const Knopf kPruefen{&button004_bmp, 894, 612};
const Knopf kLoesen{&button004_bmp, 894, 642};

int MitteX(const Knopf& k) {
    return k.x + ImageWidth(*k.image) / 2;
}
int MitteY(const Knopf& k) {
    return k.y + ImageHeight(*k.image) / 2;
}

class GameScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        MakePlayedBlock(kSolution4, kRegions4);
        // Two cells left to fill, A at (0, 0) and D at (1, 1); their tiles lie in columns.
        StartPlayByHand({{0, 0}, {1, 1}});
    }

    // A frame pressed on the button, then a frame released there. True when the release
    // frame was presented.
    bool Klick(const Knopf& k) {
        fake->Mouse(MitteX(k), MitteY(k), true);
        HauptSpielFrame();
        const int before = fake->presents;
        fake->Mouse(MitteX(k), MitteY(k), false);
        HauptSpielFrame();
        return fake->presents > before;
    }

    // The frame with the mouse resting away from everything.
    void Frame() {
        fake->Mouse(300, 20, false);
        HauptSpielFrame();
    }

    const std::vector<DrawCall>& LastFrame() const { return fake->frames.back(); }

    static std::vector<std::string> Texts(const std::vector<DrawCall>& draws) {
        std::vector<std::string> texts;
        for (const DrawCall& call : TextsOf(draws)) texts.push_back(call.text);
        return texts;
    }
    static bool Drew(const std::vector<DrawCall>& draws, const std::string& text) {
        const auto texts = Texts(draws);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A tile of letter index `wert` on its own flight to cell (x, y), landing in this frame.
    static TBuchstabenPtr LandingNow(int wert, int x, int y, int move) {
        auto T = NeueKachel(wert, 1);
        T->Move = move;
        T->ImFeld = 1;
        T->FeldX = x;
        T->FeldY = y;
        T->Start_X = T->PosX = static_cast<float>(MapXPos + 58 * (x - y));
        T->Start_Y = T->PosY = static_cast<float>(MapYPos + 29 * (x + y) - 3);
        return T;
    }

    FakeDevice* fake = nullptr;
};

TEST_F(GameScreenTest, DrawsBackgroundButtonsTextsAndCursorInThatOrder) {
    strBuchstaben = "CDE";
    fake->Mouse(333, 222, false);
    HauptSpielFrame();
    ASSERT_EQ(fake->presents, 1);
    EXPECT_EQ(fake->clears, 1);
    const auto& draws = LastFrame();
    ASSERT_GE(draws.size(), 8u);

    EXPECT_EQ(draws[0].object, background_png.get());
    EXPECT_EQ(draws[0].x, 0.0f);
    EXPECT_EQ(draws[0].r, 200);
    EXPECT_EQ(draws[0].alpha, 1.0f);
    EXPECT_EQ(draws[1].object, background2_bmp.get());
    EXPECT_FLOAT_EQ(draws[1].alpha, 0.6f);

    const auto buttons = DrawsNamed(draws, "/button003.bmp");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].x, 6.0f);
    EXPECT_EQ(buttons[0].y, 630.0f);
    EXPECT_FLOAT_EQ(buttons[0].alpha, 0.7f);
    const auto toggles = DrawsNamed(draws, "/button004.bmp");
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0].y, 612.0f);
    EXPECT_EQ(toggles[1].y, 642.0f);
    EXPECT_FLOAT_EQ(toggles[1].alpha, 0.7f);
    const auto captions = Texts(draws);
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Hauptmenü");
    EXPECT_EQ(captions[1], "Feld Prüfen");
    EXPECT_EQ(captions[2], "Sudoku Lösen");

    // The two texts at the top, centred, at the texts' alpha.
    const auto texts = TextsOf(draws);
    const DrawCall& heading = texts[texts.size() - 2];
    const DrawCall& row = texts[texts.size() - 1];
    SetImageFont(Schrift3);
    EXPECT_EQ(heading.text, "Folgende Buchstaben sind vorhanden");
    EXPECT_EQ(heading.x, static_cast<float>(512 - TextWidth(heading.text) / 2));
    EXPECT_EQ(heading.y, 40.0f);
    EXPECT_EQ(heading.object, Schrift3.get());
    EXPECT_EQ(heading.r, 200);
    SetImageFont(Schrift4);
    EXPECT_EQ(row.text, "C D E");
    EXPECT_EQ(row.x, static_cast<float>(512 - TextWidth("C D E") / 2));
    EXPECT_EQ(row.y, 70.0f);
    EXPECT_EQ(row.object, Schrift4.get());

    // The cursor last, at the mouse, opaque, in the colour the texts left.
    const DrawCall& cursor = draws.back();
    EXPECT_EQ(cursor.object, maus_bmp.get());
    EXPECT_EQ(cursor.x, 333.0f);
    EXPECT_EQ(cursor.y, 222.0f);
    EXPECT_EQ(cursor.alpha, 1.0f);
    EXPECT_EQ(cursor.r, 200);
    EXPECT_EQ(cursor.g, 200);
}

struct RowCase {
    std::string letters, row;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << '"' << c.letters << '"';
}

class LetterRow : public GameScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LetterRow, SpacesTheLettersInUse) {
    strBuchstaben = GetParam().letters;
    Frame();
    const auto texts = TextsOf(LastFrame());
    const DrawCall& row = texts.back();
    EXPECT_EQ(row.text, GetParam().row);
    SetImageFont(Schrift4);
    EXPECT_EQ(row.x, static_cast<float>(512 - TextWidth(GetParam().row) / 2));
}

INSTANTIATE_TEST_SUITE_P(Rows, LetterRow,
                         ::testing::Values(RowCase{"", ""}, RowCase{"A", "A"},
                                           RowCase{"CDE", "C D E"},
                                           RowCase{"ABCDEFGHI", "A B C D E F G H I"}),
                         [](const auto& p) { return TestName(p.param.letters); });

TEST_F(GameScreenTest, TextsAreInvisibleDuringTheIntroButTheCursorIsNot) {
    AlphaWert = 0.0f;
    Frame();
    const auto texts = TextsOf(LastFrame());
    EXPECT_EQ(texts[texts.size() - 2].alpha, 0.0f);
    EXPECT_EQ(texts.back().alpha, 0.0f);
    EXPECT_EQ(LastFrame().back().alpha, 1.0f);
}

// Which buttons act in which state. The guards do not look at the drag state, except that
// solving does not start under a gliding tile.
struct GuardCase {
    const char* name;
    int eingeblendet, box, loesen, aktiv, move;
    bool menu, toggle, solve;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonGuards : public GameScreenTest, public ::testing::WithParamInterface<GuardCase> {
  protected:
    void Arrange() {
        const GuardCase& c = GetParam();
        // The clock stands still, so no timed step of the intro or of solving fires.
        AlleSteineEingeblendet = c.eingeblendet;
        MessageBoxAnzeigen = c.box;
        SudokuLoesen = c.loesen;
        SpielAktiv = c.aktiv;
        if (c.eingeblendet >= 0) {
            // Keep the intro in its state: columns not yet faded in, a given A waiting.
            AlphaWert = 0.0f;
            for (const auto& T : *BuchstabenListe) T->AlphaStart = c.eingeblendet == 2 ? 1 : 0;
            Zelle(0, 0).MerkWert = 1;
        }
        if (c.aktiv == 0 && c.eingeblendet == -1) {
            AlphaStart = 1;  // the closing fade still runs
            AlphaWert = 0.5f;
        }
        if (c.loesen != 0) {
            // Keep solving busy: a letter in flight to (0, 0).
            auto T = LandingNow(0, 0, 0, 2);
            T->PosX += 500.0f;
        }
        if (c.move != 0) {
            Move = c.move;
            BtmpPosX = 0.0f;
            Start_X = 600.0f;  // a long glide, still under way at the release
        }
    }
};

TEST_P(ButtonGuards, Hauptmenu) {
    Arrange();
    const bool presented = Klick(kHauptmenu);
    EXPECT_EQ(AktiverScreen == Screen::Menu, GetParam().menu);
    EXPECT_EQ(presented, !GetParam().menu);
    EXPECT_GE(fake->soundsPlayed, 1);  // the press clicks whatever happens
}

TEST_P(ButtonGuards, FeldPruefen) {
    Arrange();
    Klick(kPruefen);
    EXPECT_EQ(SudokuPruefen, GetParam().toggle ? 1 : 0);
    EXPECT_EQ(AktiverScreen, Screen::Game);
}

TEST_P(ButtonGuards, SudokuLoesen) {
    Arrange();
    Klick(kLoesen);
    // Starting gives the open cell (1, 1) its D to wait for; with the clock standing still
    // no tile is sent to it.
    EXPECT_EQ(Zelle(1, 1).MerkWert == 4, GetParam().solve);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonGuards,
    ::testing::Values(GuardCase{"play", -1, 0, 0, 1, 0, true, true, true},
                      GuardCase{"waiting", 0, 0, 0, 0, 0, false, false, false},
                      GuardCase{"columns", 1, 0, 0, 0, 0, false, false, false},
                      GuardCase{"letters", 2, 0, 0, 0, 0, false, false, false},
                      GuardCase{"closingFade", -1, 0, 0, 0, 0, false, false, false},
                      GuardCase{"winBox", -1, 1, 0, 1, 0, false, false, false},
                      GuardCase{"hintBox", -1, 2, 0, 1, 0, false, false, false},
                      GuardCase{"solving", -1, 0, 3, 1, 0, false, false, false},
                      GuardCase{"glidingHome", -1, 0, 0, 1, 1, true, true, false},
                      GuardCase{"glidingToCell", -1, 0, 0, 1, 2, true, true, false}),
    [](const auto& param) { return TestName(param.param.name); });

TEST_F(GameScreenTest, TheCheckToggleDimsAtOnceAndRenamesItselfNextFrame) {
    // A wrong B at (0, 0) duplicates the B of its row: marked by this frame's checks.
    TSpielFeld& wrong = Zelle(0, 0);
    wrong.Wert = 2;
    wrong.Belegt = 1;
    fake->Mouse(MitteX(kPruefen), MitteY(kPruefen), true);
    HauptSpielFrame();
    EXPECT_EQ(wrong.Doppelt, 1);
    fake->Mouse(MitteX(kPruefen), MitteY(kPruefen), false);
    HauptSpielFrame();
    EXPECT_EQ(SudokuPruefen, 1);
    EXPECT_TRUE(Drew(LastFrame(), "Feld Prüfen"));
    const float letterX = static_cast<float>(MapXPos);
    const float letterY = static_cast<float>(MapYPos - 3);
    bool dimmed = false;
    for (const DrawCall& call : DrawsNamed(LastFrame(), "/buchstaben.png"))
        if (call.x == letterX && call.y == letterY && call.alpha < 0.31f) dimmed = true;
    EXPECT_TRUE(dimmed);

    Frame();
    EXPECT_TRUE(Drew(LastFrame(), "Feld nicht Prüfen"));
    EXPECT_FALSE(Drew(LastFrame(), "Feld Prüfen"));
    Klick(kPruefen);
    EXPECT_EQ(SudokuPruefen, 0);
}

TEST_F(GameScreenTest, SudokuLoesenRedoesEveryOpenCellAndStartsInTheSameFrame) {
    // No tiles at all: solving has nothing to fly and ends in the frame of the click.
    ListeLeeren(*BuchstabenListe);
    TSpielFeld& filledWrong = Zelle(2, 2);
    filledWrong.Fest = 0;
    filledWrong.Wert = 1;
    TSpielFeld& outside = Zelle(3, 3);
    outside.FarbeNr = 0;
    outside.Fest = 0;
    Klick(kLoesen);
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& cell = Zelle(x, y);
            const bool open = cell.FarbeNr > 0 && cell.Fest == 0;
            EXPECT_EQ(cell.MerkWert, open ? cell.Loesung : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(MessageBoxAnzeigen, 2);
    EXPECT_TRUE(Drew(LastFrame(), "Hinweis!"));
}

TEST_F(GameScreenTest, HauptmenuEndsTheFrameWithoutCursorOrFlip) {
    fake->Mouse(MitteX(kHauptmenu), MitteY(kHauptmenu), true);
    HauptSpielFrame();
    fake->Mouse(MitteX(kHauptmenu), MitteY(kHauptmenu), false);
    const int presents = fake->presents;
    const int clears = fake->clears;
    HauptSpielFrame();
    EXPECT_EQ(AktiverScreen, Screen::Menu);
    EXPECT_EQ(fake->presents, presents);
    EXPECT_EQ(fake->clears, clears + 1);
    EXPECT_TRUE(DrawsNamed(fake->draws, "/maus.bmp").empty());
    EXPECT_TRUE(DrawsNamed(fake->draws, "/buchstaben.png").empty());  // no columns drawn
    // Leaving resets nothing of the game.
    EXPECT_EQ(SpielAktiv, 1);
    EXPECT_EQ(BuchstabenListe->Count(), 2);
}

TEST_F(GameScreenTest, DuringTheIntroAButtonClicksButDoesNothing) {
    AlleSteineEingeblendet = 0;
    SpielAktiv = 0;
    AlphaTimer = fake->clockMs;
    Klick(kHauptmenu);
    EXPECT_EQ(fake->soundsPlayed, 1);
    EXPECT_EQ(AktiverScreen, Screen::Game);
    EXPECT_EQ(ButtonAktiv, 0);
}

TEST_F(GameScreenTest, TheWinBoxOpensInTheFrameOfTheLastLanding) {
    for (int move : {1, 2}) {
        SCOPED_TRACE(move);
        SetUp();
        Zelle(1, 1).Wert = 4;  // only (0, 0) is left
        Zelle(1, 1).Belegt = 1;
        LandingNow(0, 0, 0, move);
        Frame();
        EXPECT_EQ(Zelle(0, 0).Wert, 1);
        EXPECT_EQ(MessageBoxAnzeigen, 1);
        EXPECT_EQ(SpielAktiv, 0);
        EXPECT_TRUE(Drew(LastFrame(), "Glückwunsch!"));
        EXPECT_TRUE(Drew(LastFrame(), "Du hast das Sudokufeld erfolgreich gelöst."));
        EXPECT_TRUE(Drew(LastFrame(), "Klicke auf OK um fortzufahren."));
        // The cursor takes the colour of the box's "OK" caption.
        EXPECT_EQ(LastFrame().back().object, maus_bmp.get());
        EXPECT_EQ(LastFrame().back().r, 50);
    }
}

TEST_F(GameScreenTest, ALandingDuplicateIsMarkedInItsOwnFrame) {
    // B lands on (0, 0), where A belongs; its row already has a B.
    LandingNow(1, 0, 0, 2);
    Frame();
    EXPECT_EQ(Zelle(0, 0).Wert, 2);
    EXPECT_EQ(Zelle(0, 0).Doppelt, 1);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
}

struct BoxCase {
    const char* name;
    int nr;
    const char* title;
    const char* line;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.nr;
}

class EndBoxes : public GameScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EndBoxes, ShowTheirTextsAndLeaveForTheMenuWhenClosed) {
    MessageBoxAnzeigen = GetParam().nr;
    SpielAktiv = 0;
    Frame();
    EXPECT_TRUE(Drew(LastFrame(), GetParam().title));
    EXPECT_TRUE(Drew(LastFrame(), GetParam().line));
    EXPECT_TRUE(Drew(LastFrame(), "Klicke auf OK um fortzufahren."));
    EXPECT_TRUE(Drew(LastFrame(), "OK"));

    // The last step of the fade-out closes it: the frame ends there.
    MessageBoxTimerAktiv = 2;
    MessageBoxAlphaBlendValue = 0.01f;
    fake->clockMs += 1000;
    const int presents = fake->presents;
    Frame();
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    EXPECT_EQ(AktiverScreen, Screen::Menu);
    EXPECT_EQ(fake->presents, presents);
    EXPECT_TRUE(DrawsNamed(fake->draws, "/maus.bmp").empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, EndBoxes,
                         ::testing::Values(BoxCase{"Won", 1, "Glückwunsch!",
                                                   "Du hast das Sudokufeld erfolgreich gelöst."},
                                           BoxCase{"NotSolved", 2, "Hinweis!",
                                                   "Du hast es leider nicht geschaft!"}),
                         [](const auto& p) { return TestName(p.param.name); });

TEST_F(GameScreenTest, ABlockWithNothingRemovedIsWonDuringTheIntroWhileTheFadeRuns) {
    ListeLeeren(*BuchstabenListe);
    IntroAufbau(kSolution4, kRegions4, {"gggg", "gggg", "gggg", "gggg"});
    AktiverScreen = Screen::Game;
    fake->keepFrames = false;
    fake->msPerFrame = 16;
    int frames = 0;
    while (MessageBoxAnzeigen == 0 && frames < 2000) {
        HauptSpielFrame();
        ++frames;
    }
    ASSERT_EQ(MessageBoxAnzeigen, 1);
    EXPECT_EQ(AlleSteineEingeblendet, 2);  // the intro ends only in the next frame
    EXPECT_EQ(SpielAktiv, 0);
    HauptSpielFrame();
    EXPECT_EQ(AlleSteineEingeblendet, -1);
    for (int frame = 2; frame <= 51; ++frame) HauptSpielFrame();
    EXPECT_EQ(SpielAktiv, 1);  // the fade behind the box still enables play
    EXPECT_EQ(MessageBoxAnzeigen, 1);
}

TEST_F(GameScreenTest, HauptSpielRunsFramesUntilItSwitches) {
    AktiverScreen = Screen::Game;
    MessageBoxAnzeigen = 1;
    MessageBoxTimerAktiv = 2;  // fading out: one step to 0.02 shown, the next closes it
    MessageBoxAlphaBlendValue = 0.07f;
    fake->msPerFrame = 21;
    fake->clockMs = 1000;
    EXPECT_EQ(HauptSpiel(), 0);
    EXPECT_EQ(AktiverScreen, Screen::Menu);
    EXPECT_EQ(fake->presents, 1);
    EXPECT_EQ(fake->clears, 2);
    EXPECT_EQ(fake->clearR, 127);
    EXPECT_EQ(fake->clearG, 127);
    EXPECT_EQ(fake->clearB, 127);
}

TEST_F(GameScreenTest, HauptSpielRunsNoFrameOnTheMenu) {
    AktiverScreen = Screen::Menu;
    EXPECT_EQ(HauptSpiel(), 0);
    EXPECT_EQ(fake->clears, 0);
}

// ---- large boards: the outer letter columns lie over the buttons ----

// A 12 x 12 solution with 4 x 3 boxes, or its regions; numbers as '1'..'9', 'A'..'C'.
std::vector<std::string> Rows12(bool regions) {
    std::vector<std::string> rows;
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x) {
            const int n = regions ? (y / 3) * 3 + x / 4 + 1 : (4 * (y % 3) + y / 3 + x) % 12 + 1;
            row += static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
        }
        rows.push_back(row);
    }
    return rows;
}

// Inclusive screen rectangle, as RectsOverlap hits with the mouse.
struct Zone {
    int x0, y0, x1, y1;
    bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Zone ButtonZone(const Knopf& k) {
    return {k.x - 1, k.y - 1, k.x + ImageWidth(*k.image), k.y + ImageHeight(*k.image)};
}

Zone TileZone(int column, int slot) {
    const int x = FloatToIntTrunc(BPosX + 80.0f * static_cast<float>(column) + 28.0f);
    const int y = FloatToIntTrunc(BPosY - 7.0f * static_cast<float>(slot) + 14.0f);
    return {x - 1, y - 1, x + 63, y + 31};
}

enum class Ort {
    TopTile,    // on the button and on its column's top tile
    LowerTile,  // on the button and on the tile below the top one only
    Beside,     // on the button and on no tile
};

struct CoverCase {
    const char* name;
    const Knopf* knopf;
    int nr;
    int column;
    Ort ort;
    const char* state;  // "play", "closingFade", "glidingHome", "solving"
    bool tile;          // the press picks the tile up; otherwise the button takes it
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Every letter of a 12 x 12 board removed: twelve columns of twelve tiles; column 1 reaches
// over "Hauptmenü", column 12 over "Feld Prüfen" and "Sudoku Lösen".
class CoveredButtons : public GameScreenTest, public ::testing::WithParamInterface<CoverCase> {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        MakePlayedBlock(Rows12(false), Rows12(true));
        std::vector<Feld> all;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) all.push_back({x, y});
        StartPlayByHand(all);
    }

    void Arrange(const std::string& state) {
        if (state == "closingFade") {
            SpielAktiv = 0;
            AlphaStart = 1;
            AlphaWert = 0.5f;
        } else if (state == "glidingHome") {
            Move = 1;
            BtmpPosX = 0.0f;
            Start_X = 600.0f;
        } else if (state == "solving") {
            // Waiting for a letter still in flight to (0, 0).
            SudokuLoesen = 2;
            auto T = LandingNow(0, 0, 0, 2);
            T->PosX += 500.0f;
        }
    }

    static std::pair<int, int> Middle(const Zone& a, const Zone& b) {
        const int x0 = std::max(a.x0, b.x0), x1 = std::min(a.x1, b.x1);
        const int y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
        EXPECT_LE(x0, x1);
        EXPECT_LE(y0, y1);
        return {(x0 + x1) / 2, (y0 + y1) / 2};
    }

    // The point of the case, on the button.
    static std::pair<int, int> Point(const CoverCase& c) {
        const Zone button = ButtonZone(*c.knopf);
        const Zone top = TileZone(c.column, 11);
        if (c.ort == Ort::TopTile) return Middle(button, top);
        if (c.ort == Ort::LowerTile) {
            const Zone below = TileZone(c.column, 10);
            return Middle(button, {below.x0, top.y1 + 1, below.x1, below.y1});
        }
        const int y = (button.y0 + button.y1) / 2;
        for (int x = button.x0; x <= button.x1; ++x) {
            bool onTile = false;
            for (int z = 1; z <= MaxSpalteNr; ++z)
                for (int k = 0; k < 12; ++k) onTile = onTile || TileZone(z, k).Has(x, y);
            if (!onTile) return {x, y};
        }
        ADD_FAILURE() << "no free point on the button";
        return {-1, -1};
    }

    static bool Acted(int nr) {
        if (nr == 5) return AktiverScreen == Screen::Menu;
        if (nr == 11) return SudokuPruefen == 1;
        return Zelle(11, 11).MerkWert != 0;  // solving started
    }
};

TEST_P(CoveredButtons, APressGoesToTheTileThePlayerMayTakeElseToTheButton) {
    const CoverCase& c = GetParam();
    ASSERT_EQ(MaxSpalteNr, 12);
    Arrange(c.state);
    const auto [x, y] = Point(c);
    ASSERT_TRUE(ButtonZone(*c.knopf).Has(x, y));

    fake->Mouse(x, y, true);
    HauptSpielFrame();
    EXPECT_EQ(fake->soundsPlayed, 1);  // the pick-up's click or the button's, never both
    const auto looks = DrawsNamed(
        LastFrame(), c.knopf->image == &button003_bmp ? "/button003.bmp" : "/button004.bmp");
    int pressedLooks = 0, hoverLooks = 0;
    for (const DrawCall& look : looks) {
        if (look.x == static_cast<float>(c.knopf->x + 2) &&
            look.y == static_cast<float>(c.knopf->y + 2))
            ++pressedLooks;
        if (look.x == static_cast<float>(c.knopf->x) && look.y == static_cast<float>(c.knopf->y) &&
            look.r == 190 && look.g == 190 && look.b == 190)
            ++hoverLooks;
    }
    // The button under the mouse shows its hover tint, also when it leaves the press to a tile.
    EXPECT_EQ(hoverLooks, 1);
    if (c.tile) {
        EXPECT_EQ(ButtonAktiv, 0);
        EXPECT_EQ(pressedLooks, 0);
        ASSERT_EQ(AnMaus, 1);
        ASSERT_TRUE(MerkStein());
        EXPECT_EQ(MerkStein()->Spalte, c.column);
    } else {
        EXPECT_EQ(ButtonAktiv, c.nr);
        EXPECT_EQ(pressedLooks, 1);
        EXPECT_EQ(AnMaus, 0);
        EXPECT_FALSE(MerkStein());
    }

    fake->Mouse(x, y, false);
    HauptSpielFrame();
    if (std::string(c.state) == "play") {
        EXPECT_EQ(Acted(c.nr), !c.tile);
    }
    if (c.tile) {
        // Let go off the board where it was taken: back on its slot at once.
        EXPECT_EQ(AnMaus, 0);
        EXPECT_EQ(Move, 0);
        EXPECT_FALSE(MerkStein());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board12, CoveredButtons,
    ::testing::Values(
        CoverCase{"hauptmenuUnderTopTile", &kHauptmenu, 5, 1, Ort::TopTile, "play", true},
        CoverCase{"pruefenUnderTopTile", &kPruefen, 11, 12, Ort::TopTile, "play", true},
        CoverCase{"loesenUnderTopTile", &kLoesen, 12, 12, Ort::TopTile, "play", true},
        CoverCase{"hauptmenuUnderLowerTile", &kHauptmenu, 5, 1, Ort::LowerTile, "play", false},
        CoverCase{"loesenUnderLowerTile", &kLoesen, 12, 12, Ort::LowerTile, "play", false},
        CoverCase{"hauptmenuBeside", &kHauptmenu, 5, 1, Ort::Beside, "play", false},
        CoverCase{"pruefenBeside", &kPruefen, 11, 12, Ort::Beside, "play", false},
        CoverCase{"loesenBeside", &kLoesen, 12, 12, Ort::Beside, "play", false},
        // where the game lets no tile be taken, the button keeps the press
        CoverCase{"hauptmenuUnderTopTileInClosingFade", &kHauptmenu, 5, 1, Ort::TopTile,
                  "closingFade", false},
        CoverCase{"loesenUnderTopTileWhileGliding", &kLoesen, 12, 12, Ort::TopTile, "glidingHome",
                  false},
        CoverCase{"hauptmenuUnderTopTileWhileSolving", &kHauptmenu, 5, 1, Ort::TopTile, "solving",
                  false}),
    [](const auto& param) { return std::string(param.param.name); });

// A press the button already holds goes on when the mouse moves onto a tile over it.
TEST_F(CoveredButtons, APressHeldFromBesideTheTileStillClicks) {
    const Zone button = ButtonZone(kHauptmenu);
    const auto [tx, ty] = Middle(button, TileZone(1, 11));
    fake->Mouse(button.x0 + 2, ty, true);
    HauptSpielFrame();
    ASSERT_EQ(ButtonAktiv, 5);
    fake->Mouse(tx, ty, true);
    HauptSpielFrame();
    EXPECT_EQ(AnMaus, 0);
    fake->Mouse(tx, ty, false);
    HauptSpielFrame();
    EXPECT_EQ(AktiverScreen, Screen::Menu);
}

}  // namespace
