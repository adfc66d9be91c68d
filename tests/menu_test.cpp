// The main menu, frame by frame against the recording fake, on boards built by hand, and
// the screen driver that alternates the two screens.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "menu/HauptMenu.h"
#include "play/Iso.h"
#include "startup/Screens.h"
#include "tests/TestSupport.h"

namespace {

// Button ids in the menu's calling order.
constexpr int kCallOrder[] = {7, 8, 1, 2, 3, 4, 5, 6};
// Click and ButtonDraws take these values; the ids are listed in the order the menu draws the
// buttons, so each value matches kCallOrder at the same position, e.g. the first button drawn is
// 7, kWenigerLoeschen.
enum MenuButtonId {
    kWenigerLoeschen = 7,
    kMehrLoeschen = 8,
    kBrettZurueck = 1,
    kBrettVor = 2,
    kDateiZurueck = 3,
    kDateiVor = 4,
    kBeenden = 5,
    kStarten = 6,
};

// A board file as the loader might leave it: the cell array's size may differ from the
// board's.
struct DateiForm {
    // blocks is the number of blocks in the file; columns and rows size each block's cell array
    // and may differ from the board's FeldXAnzahl and FeldYAnzahl, which lets a test build a file
    // too small for its board.
    int blocks, columns, rows;
};

class MenuTest : public ::testing::Test {
  protected:
    // The fake is kept so each test can read the frames, presents, clears and sounds it recorded;
    // UnusableFileIsNeitherPreviewedNorStarted calls SetUp again to start each case on a fresh
    // fake.
    void SetUp() override { fake = &StartGameTest(); }

    // A board folder with files of the given shapes; every cell has a solution and colour
    // 1 + (x + y) % 3 in block 0, colour 4 in the other blocks.
    TOrdnerDataPtr AddBoard(const std::string& name, int fx, int fy,
                            const std::vector<DateiForm>& files) {
        auto f = TOrdnerData::New();
        f->Ordner = name;
        // Folders are numbered in the order they are added, starting after the current
        // OrdnerAnzahl, so the first board of a test is normally folder 1 and the second is folder
        // 2.
        f->OrdnerNr = ++OrdnerAnzahl;
        f->DateiAnzahl = static_cast<int>(files.size());
        f->FeldXAnzahl = fx;
        f->FeldYAnzahl = fy;
        // A board with zero files gets an empty FileData array, which
        // BoardWithoutFilesKeepsTheLastPreviewedValues relies on.
        f->FileData = Array1D<TFileDataPtr>(f->DateiAnzahl);
        for (int i = 0; i < f->DateiAnzahl; ++i) {
            const DateiForm& form = files[static_cast<size_t>(i)];
            auto file = TFileData::NewFile(name + "-" + std::to_string(i + 1) + ".txt");
            file->DateiNr = i + 1;
            file->DataAnzahl = form.blocks;
            file->SpielFeld = TSpielFeldArray(form.blocks, form.columns, form.rows);
            for (int b = 0; b < form.blocks; ++b)
                for (int x = 0; x < form.columns; ++x)
                    for (int y = 0; y < form.rows; ++y) {
                        // Values run from 1 to 9 so that every cell holds a stone, e.g. x 3, y 2
                        // gives (3 + 4) % 9 + 1 = 8; copying the value into Loesung makes every
                        // cell already solved.
                        auto cell = TSpielFeld::NewStein((x + 2 * y) % 9 + 1);
                        cell->Loesung = cell->Wert;
                        // Block 0 cycles through colours 1 to 3, e.g. x 1, y 1 gives 1 + 2 % 3 =
                        // 3, while other blocks all use 4, so a preview drawn from the wrong block
                        // shows up as frame 4.
                        cell->FarbeNr = b == 0 ? 1 + (x + y) % 3 : 4;
                        file->SpielFeld(b, x, y) = cell;
                    }
            f->FileData[i] = file;
        }
        return f;
    }
    // Shorthand for files that all fit the board exactly, each holding the given number of blocks.
    TOrdnerDataPtr AddBoard(const std::string& name, int fx, int fy, int files, int blocks = 1) {
        return AddBoard(name, fx, fy, std::vector<DateiForm>(files, {blocks, fx, fy}));
    }

    // One menu frame with the mouse as given; true when it was presented.
    bool Frame(int x, int y, bool down) {
        // The menu presents at most once per frame, so a present count that has not moved shows
        // that the frame was not presented, as happens on the frame that switches to the game.
        const int before = fake->presents;
        fake->Mouse(x, y, down);
        HauptMenuFrame();
        return fake->presents == before + 1;
    }
    // The mouse rests at (1, 1) with the button up, so no button is pressed and the frame is
    // expected to be presented.
    void IdleFrame() { ASSERT_TRUE(Frame(1, 1, false)); }

    // Where each button was drawn in the last presented frame, which must be idle (each
    // button drawn once).
    std::map<int, DrawCall> ButtonDraws() const {
        std::vector<DrawCall> images;
        // Each button image has "/button00" in its name. The eight matches arrive in drawing order
        // and are keyed by kCallOrder, so the n-th image belongs to kCallOrder[n].
        for (const DrawCall& d : fake->frames.back())
            if (d.kind == DrawCall::Image && d.name.find("/button00") != std::string::npos)
                images.push_back(d);
        std::map<int, DrawCall> byId;
        // A pressed or missing button changes the count, so the map stays empty and the caller
        // gets default DrawCall values.
        if (images.size() != 8) {
            ADD_FAILURE() << images.size() << " button images in the frame";
            return byId;
        }
        for (size_t i = 0; i < 8; ++i) byId[kCallOrder[i]] = images[i];
        return byId;
    }

    // Press and release over the button's centre, after an idle frame to find it. Gives
    // whether the release frame was presented.
    bool Click(int id) {
        // The idle frame supplies fresh button positions, which depend on the current label
        // widths.
        IdleFrame();
        const DrawCall d = ButtonDraws()[id];
        // The drawn image decides the size used to find the centre. The large buttons have their
        // own images, and each arrow is drawn as button002 or button006 according to its
        // direction.
        const TImage& img = id == kBeenden                      ? button003_bmp
                            : id == kStarten                    ? button005_bmp
                            : d.name.ends_with("button006.bmp") ? button006_bmp
                                                                : button002_bmp;
        // Example: a button drawn at x 894 with an image 100 wide is pressed at x 944.
        const int cx = static_cast<int>(d.x) + ImageWidth(img) / 2;
        const int cy = static_cast<int>(d.y) + ImageHeight(img) / 2;
        // The press frame is always presented. The release frame acts on the click and is not
        // presented when it switches to the game, so callers can detect that switch.
        EXPECT_TRUE(Frame(cx, cy, true));
        return Frame(cx, cy, false);
    }

    // The text of the last presented frame that starts with the prefix.
    std::string Label(const std::string& prefix) const {
        for (const DrawCall& d : fake->frames.back())
            if (d.kind == DrawCall::Text && d.text.rfind(prefix, 0) == 0) return d.text;
        return "<no " + prefix + ">";
    }
    std::string Removal() {
        IdleFrame();
        // The prefix is 31 characters but 32 bytes, because ö takes two bytes in UTF-8, so the
        // substring holds only the setting itself, e.g. "2", "Alle" or "50%".
        return Label("Spielsteine pro Block löschen: ").substr(32);
    }

    // The preview draws one floor tile per cell, so the count is columns × rows. Wall images named
    // tiles2.bmp do not end in "tiles.bmp" and are left out.
    std::vector<DrawCall> FloorsOfLastFrame() const {
        std::vector<DrawCall> floors;
        for (const DrawCall& d : fake->frames.back())
            if (d.name.ends_with("tiles.bmp")) floors.push_back(d);
        return floors;
    }

    // The fixture does not own the device behind this pointer.
    FakeDevice* fake = nullptr;
};

TEST_F(MenuTest, FrameDrawsBackgroundTitleLabelsButtonsAndCursorInOrder) {
    AddBoard("Klassisch", 9, 9, 2);
    ASSERT_TRUE(Frame(500, 400, false));
    const auto& d = fake->frames.back();
    ASSERT_GT(d.size(), 4u);

    // The layers come in a fixed order: the full background tinted 200, then a 0.7-alpha overlay,
    // then the title centred on x 512.
    EXPECT_TRUE(d[0].name.ends_with("background.png"));
    EXPECT_FLOAT_EQ(d[0].alpha, 1.0f);
    EXPECT_EQ(d[0].r, 200);
    EXPECT_TRUE(d[1].name.ends_with("background3.bmp"));
    EXPECT_FLOAT_EQ(d[1].alpha, 0.7f);
    EXPECT_EQ(d[2].text, "Spielbrett auswahl");
    EXPECT_EQ(d[2].object, Schrift6.get());
    // TextWidth measures with the current image font, so the font must be set before each expected
    // width is computed.
    SetImageFont(Schrift6);
    EXPECT_EQ(d[2].x, static_cast<float>(512 - TextWidth("Spielbrett auswahl") / 2));
    EXPECT_EQ(d[2].y, 56.0f);
    EXPECT_FLOAT_EQ(d[2].alpha, 1.0f);

    struct LabelCase {
        std::string text;
        float y;
    };
    // The three labels are 40 pixels apart. "1 von 1" is the board's index and count, and the
    // removal setting starts at 2.
    const LabelCase labels[] = {{"Spielbrett(Klassisch) 1 von 1", 652},
                                {"Spielblock 1 von 2", 692},
                                {"Spielsteine pro Block löschen: 2", 732}};
    SetImageFont(Schrift3);
    for (const LabelCase& l : labels) {
        bool found = false;
        for (const DrawCall& t : d) {
            if (t.kind != DrawCall::Text || t.text != l.text) continue;
            found = true;
            EXPECT_EQ(t.object, Schrift3.get()) << l.text;
            EXPECT_EQ(t.x, static_cast<float>(512 - TextWidth(l.text) / 2)) << l.text;
            EXPECT_EQ(t.y, l.y) << l.text;
            EXPECT_EQ(t.r, 200) << l.text;
            EXPECT_FLOAT_EQ(t.alpha, 1.0f) << l.text;
        }
        EXPECT_TRUE(found) << l.text;
    }

    for (const auto& [id, b] : ButtonDraws()) EXPECT_FLOAT_EQ(b.alpha, 0.7f) << "button " << id;

    // The cursor is drawn last, so it lies above everything else, at the mouse position given to
    // Frame.
    const DrawCall& cursor = d.back();
    EXPECT_TRUE(cursor.name.ends_with("maus.bmp"));
    EXPECT_EQ(cursor.x, 500.0f);
    EXPECT_EQ(cursor.y, 400.0f);
    EXPECT_FLOAT_EQ(cursor.alpha, 1.0f);
    EXPECT_EQ(cursor.r, 200);
    // Each frame clears once before drawing.
    EXPECT_EQ(fake->clears, 1);
}

TEST_F(MenuTest, ButtonsSitBesideTheirLabels) {
    AddBoard("Klassisch", 9, 9, 2);
    IdleFrame();
    const int iw = ImageWidth(button002_bmp);
    SetImageFont(Schrift3);
    const int removal = TextWidth("Spielsteine pro Block löschen: 2");
    const int board = TextWidth("Spielbrett(Klassisch) 1 von 1");
    const int file = TextWidth("Spielblock 1 von 2");
    struct Case {
        int id;
        const char* image;
        const char* caption;
        int x, y;
    };
    // Each arrow sits 40 pixels beyond the half-width of its label, measured from the centre line
    // at 512. Example: the left removal arrow is at 512 − iw/2 − removal/2 − 40. Arrows sit 2
    // pixels above the label's y, and the two large buttons sit at fixed places at the sides.
    const Case cases[] = {
        {kWenigerLoeschen, "button002.bmp", "<", 512 - iw / 2 - removal / 2 - 40, 730},
        {kMehrLoeschen, "button006.bmp", ">", 512 - iw / 2 + removal / 2 + 40, 730},
        {kBrettZurueck, "button002.bmp", "<<", 512 - iw / 2 - board / 2 - 40, 650},
        {kBrettVor, "button006.bmp", ">>", 512 - iw / 2 + board / 2 + 40, 650},
        {kDateiZurueck, "button002.bmp", "<", 512 - iw / 2 - file / 2 - 40, 690},
        {kDateiVor, "button006.bmp", ">", 512 - iw / 2 + file / 2 + 40, 690},
        {kBeenden, "button003.bmp", "Spiel Beenden", 6, 660},
        {kStarten, "button005.bmp", "Spiel Starten", 894, 660},
    };
    auto draws = ButtonDraws();
    for (const Case& c : cases) {
        const DrawCall& b = draws[c.id];
        EXPECT_TRUE(b.name.ends_with(c.image)) << c.caption << ": " << b.name;
        EXPECT_EQ(b.x, static_cast<float>(c.x)) << "button " << c.id;
        EXPECT_EQ(b.y, static_cast<float>(c.y)) << "button " << c.id;
        // Buttons are tinted 150, while labels are tinted 200.
        EXPECT_EQ(b.r, 150) << "button " << c.id;
    }
    // Captions: arrows in Schrift2, the two large buttons in Schrift22.
    for (const DrawCall& t : fake->frames.back()) {
        if (t.kind != DrawCall::Text) continue;
        if (t.text == "<" || t.text == ">" || t.text == "<<" || t.text == ">>") {
            EXPECT_EQ(t.object, Schrift2.get()) << t.text;
        }
        if (t.text == "Spiel Beenden" || t.text == "Spiel Starten") {
            EXPECT_EQ(t.object, Schrift22.get()) << t.text;
        }
    }
}

TEST_F(MenuTest, PreviewOriginFollowsTheBoardSize) {
    struct Case {
        int fx, fy, mapX, mapY;
    };
    // Each case gives the preview origin the menu picks for that board size; the same 6×6 origin
    // (452, 210) is used again when a game starts.
    const Case cases[] = {
        {9, 9, 455, 123}, {6, 6, 452, 210}, {12, 6, 278, 210}, {4, 4, 450, 268}, {12, 12, 458, 36}};
    // Boards are added in case order, and each pass ends with >>, so the next pass previews the
    // next board.
    for (const Case& c : cases) {
        AddBoard(std::to_string(c.fx) + "x" + std::to_string(c.fy), c.fx, c.fy, 1);
    }
    for (const Case& c : cases) {
        IdleFrame();
        SCOPED_TRACE(std::to_string(c.fx) + " x " + std::to_string(c.fy));
        EXPECT_EQ(MapXPos, c.mapX);
        EXPECT_EQ(MapYPos, c.mapY);
        EXPECT_EQ(FeldXAnzahl, c.fx);
        EXPECT_EQ(FeldYAnzahl, c.fy);
        const auto floors = FloorsOfLastFrame();
        ASSERT_EQ(floors.size(), static_cast<size_t>(c.fx * c.fy));
        EXPECT_EQ(floors.front().x, static_cast<float>(c.mapX));
        EXPECT_EQ(floors.front().y, static_cast<float>(c.mapY));
        // The last floor belongs to the far corner of the board, at the isometric position of (fx
        // − 1, fy − 1).
        EXPECT_EQ(floors.back().x, static_cast<float>(IsoScreenX(c.fx - 1, c.fy - 1)));
        EXPECT_EQ(floors.back().y, static_cast<float>(IsoScreenY(c.fx - 1, c.fy - 1)));
        // The preview shows only tiles, with no letter images.
        for (const DrawCall& d : fake->frames.back())
            EXPECT_EQ(d.name.find("buchstaben"), std::string::npos) << "no letters";
        Click(kBrettVor);
    }
}

TEST_F(MenuTest, PreviewShowsBlockZeroOfTheChosenFile) {
    // The board has 2 files with 3 blocks each, so a preview taken from block 1 or 2 would show
    // frame 4.
    AddBoard("Klassisch", 4, 4, 2, 3);
    IdleFrame();
    const auto floors = FloorsOfLastFrame();
    ASSERT_EQ(floors.size(), 16u);
    // Floors come row by row, y outside and x inside, so the n-th floor is x = n % 4, y = n / 4.
    for (int y = 0, n = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x, ++n)
            EXPECT_EQ(floors[static_cast<size_t>(n)].frame, 1 + (x + y) % 3);
    // Walls come with the floors: only the last column and row of the full board.
    size_t walls = 0;
    for (const DrawCall& d : fake->frames.back()) walls += d.name.ends_with("tiles2.bmp");
    // On the 4×4 board that makes 4 walls along the last column and 4 along the last row, with the
    // corner cell counted in both.
    EXPECT_EQ(walls, 8u);
}

TEST_F(MenuTest, RemovalSettingStepsThroughAlleAnd50PercentAndWraps) {
    AddBoard("Klassisch", 9, 9, 1);
    EXPECT_EQ(Removal(), "2");
    // The cycle runs from 2 up through 8, then Alle, then 50%, then wraps to 1 and back to 2.
    const std::vector<std::string> up = {"3", "4", "5", "6", "7", "8", "Alle", "50%", "1", "2"};
    for (const std::string& expected : up) {
        Click(kMehrLoeschen);
        EXPECT_EQ(Removal(), expected);
    }
    Click(kWenigerLoeschen);
    EXPECT_EQ(Removal(), "1");
    Click(kWenigerLoeschen);
    EXPECT_EQ(Removal(), "50%");
    // On a 9×9 board "50%" is stored as 10 and "Alle" as 9, one and zero steps past the board's
    // side.
    EXPECT_EQ(MaxDelNr, 10);
    Click(kWenigerLoeschen);
    EXPECT_EQ(Removal(), "Alle");
    EXPECT_EQ(MaxDelNr, 9);
}

TEST_F(MenuTest, RemovalSettingIsReadAgainstTheNewBoard) {
    AddBoard("Neun", 9, 9, 1);
    AddBoard("Sechs", 6, 6, 1);
    // 8 is a numbered step on a 9×9 board, but on the 6×6 board it is read against the new size.
    MaxDelNr = 8;
    EXPECT_EQ(Removal(), "8");
    Click(kBrettVor);
    // On the 6×6 board both 8 and 7 lie past the numbered steps and read as 50%; one more step
    // down reads Alle.
    EXPECT_EQ(Removal(), "50%");
    Click(kWenigerLoeschen);
    EXPECT_EQ(MaxDelNr, 7);
    EXPECT_EQ(Removal(), "50%");
    Click(kWenigerLoeschen);
    EXPECT_EQ(Removal(), "Alle");
    struct Case {
        int from;
    };
    // From either of these values, one step up wraps to 1, as it does from 50%.
    for (const Case c : {Case{8}, Case{7}}) {
        MaxDelNr = c.from;
        Click(kMehrLoeschen);
        EXPECT_EQ(MaxDelNr, 1) << "from " << c.from;
    }
}

TEST_F(MenuTest, BoardAndFileSteppingStopAtTheEnds) {
    AddBoard("Eins", 9, 9, 3);
    AddBoard("Zwei", 6, 6, 2);
    AddBoard("Drei", 4, 4, 1);
    struct Case {
        const char* what;
        // The board and file numbers are set directly before the click, so each case starts from a
        // known position.
        int ordner, datei;  // before
        int button;
        int ordnerAfter, dateiAfter;
    };
    const Case cases[] = {
        {"<< on the first board", 1, 2, kBrettZurueck, 1, 2},
        {">> on the last board", 3, 1, kBrettVor, 3, 1},
        {">> in the middle", 1, 3, kBrettVor, 2, 1},
        {"<< in the middle", 2, 2, kBrettZurueck, 1, 1},
        {"file < on file 1", 1, 1, kDateiZurueck, 1, 1},
        {"file > on the last file", 1, 3, kDateiVor, 1, 3},
        {"file > in the middle", 1, 2, kDateiVor, 1, 3},
        {"file < in the middle", 2, 2, kDateiZurueck, 2, 1},
    };
    for (const Case& c : cases) {
        OrdnerNr = c.ordner;
        DateiNr = c.datei;
        const int sounds = fake->soundsPlayed;
        EXPECT_TRUE(Click(c.button)) << c.what;
        EXPECT_EQ(OrdnerNr, c.ordnerAfter) << c.what;
        EXPECT_EQ(DateiNr, c.dateiAfter) << c.what;
        EXPECT_EQ(fake->soundsPlayed, sounds + 1) << c.what << ": the click still sounds";
    }
}

TEST_F(MenuTest, BoardChangeShowsFileOneOfTheNewBoardInTheNextFrame) {
    // The first board has three files and the second has two, so file 3 does not exist after the
    // switch.
    AddBoard("Eins", 9, 9, 3);
    AddBoard("Zwei", 6, 6, 2);
    DateiNr = 3;
    IdleFrame();
    EXPECT_EQ(Label("Spielblock"), "Spielblock 3 von 3");
    Click(kBrettVor);
    // The release frame still shows the labels it started with.
    EXPECT_EQ(Label("Spielbrett("), "Spielbrett(Eins) 1 von 2");
    IdleFrame();
    EXPECT_EQ(Label("Spielbrett("), "Spielbrett(Zwei) 2 von 2");
    EXPECT_EQ(Label("Spielblock"), "Spielblock 1 von 2");
    // 36 floors means the 6×6 board is previewed.
    EXPECT_EQ(FloorsOfLastFrame().size(), 36u);
}

TEST_F(MenuTest, SpielBeendenEndsWithZeroInTheReleaseFrame) {
    AddBoard("Eins", 9, 9, 1);
    IdleFrame();
    const DrawCall b = ButtonDraws()[kBeenden];
    const int cx = static_cast<int>(b.x) + ImageWidth(button003_bmp) / 2;
    const int cy = static_cast<int>(b.y) + ImageHeight(button003_bmp) / 2;
    // Holding the button down over two frames does nothing; only the release acts.
    EXPECT_TRUE(Frame(cx, cy, true));
    EXPECT_TRUE(Frame(cx, cy, true));
    EXPECT_FALSE(fake->exitCode.has_value());
    try {
        // The fake turns the exit into a ProgramExit exception, so the test keeps running, and it
        // also records the code.
        Frame(cx, cy, false);
        ADD_FAILURE() << "the release did not end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(fake->exitCode, 0);
}

TEST_F(MenuTest, SpielStartenPreparesTheChosenBlockAndSwitchesAtOnce) {
    AddBoard("Eins", 4, 4, 1);
    // Board "Zwei" is folder 2, with 2 files of 3 blocks each; file 2 is FileData[1].
    auto board = AddBoard("Zwei", 6, 6, 2, 3);
    OrdnerNr = 2;
    DateiNr = 2;
    const auto& file = board->FileData[1];
    // Leftovers of an earlier game in every block.
    for (int b = 0; b < 3; ++b)
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                TSpielFeld& c = *file->SpielFeld(b, x, y);
                c.Wert = 0;
                c.Belegt = 1;
                c.Merk = 1;
                c.AlphaStart = 1;
                c.AlphaWert = 0.5f;
            }
    // These globals hold leftovers from an earlier game, and each one is expected back at 0 after
    // the start.
    SudokuLoesen = 3;
    AlphaWert = 1.2f;
    AlphaStart = 1;
    SpielAktiv = 1;
    AlleSteineEingeblendet = -1;
    const int presents = fake->presents;

    EXPECT_FALSE(Click(kStarten)) << "the frame of the switch is never presented";
    // The two presents are the idle frame and the press frame; the release frame switches without
    // presenting.
    EXPECT_EQ(fake->presents, presents + 2);
    EXPECT_TRUE(fake->DrawsOf("maus.bmp").empty()) << "no cursor after the switch";
    EXPECT_EQ(AktiverScreen, Screen::Game);

    EXPECT_TRUE(SpielFeld.SameAs(file->SpielFeld)) << "the file's own cells, not a copy";
    EXPECT_EQ(FeldXAnzahl, 6);
    EXPECT_EQ(FeldYAnzahl, 6);
    EXPECT_EQ(DataAnzahl, 3);
    // The block played is drawn at random from 1 to DataAnzahl.
    ASSERT_GE(DataNr, 1);
    ASSERT_LE(DataNr, 3);
    // The 6×6 preview origin is used again for the game.
    EXPECT_EQ(MapXPos, 452);
    EXPECT_EQ(MapYPos, 210);
    EXPECT_EQ(SudokuLoesen, 0);
    EXPECT_EQ(AlphaStart, 0);
    EXPECT_EQ(AlleSteineEingeblendet, 0);
    EXPECT_EQ(SpielAktiv, 0);
    EXPECT_EQ(AlphaWert, 0.0f);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const TSpielFeld& c = Zelle(x, y);
            EXPECT_EQ(c.AlphaStart, 0);
            EXPECT_EQ(c.AlphaWert, 0.0f);
            EXPECT_EQ(c.Merk, 0);
            EXPECT_EQ(c.Belegt, 0);
        }
    // The set-up ran on the reset block: every letter of it has a tile somewhere.
    EXPECT_GT(NotNull(BuchstabenListe)->Count(), 0);
    EXPECT_FALSE(strBuchstaben.empty());
    // Blocks that are not played keep what they had.
    const int other = DataNr == 1 ? 1 : 0;
    EXPECT_EQ(file->SpielFeld(other, 0, 0)->Belegt, 1);
}

TEST_F(MenuTest, StartsDrawTheirBlockAtRandomWhileThePreviewStaysOnBlockZero) {
    AddBoard("Eins", 4, 4, 1, 4);
    std::set<int> blocks;
    // 40 starts make it very likely that more than one block is drawn.
    for (int n = 0; n < 40; ++n) {
        // Each Click(kStarten) leaves the game screen active, so the menu must be made current
        // again before the next frame.
        AktiverScreen = Screen::Menu;
        IdleFrame();
        const auto floors = FloorsOfLastFrame();
        ASSERT_EQ(floors.size(), 16u);
        // floors[5] is x 1, y 1, whose block 0 colour is 1 + 2 % 3 = 3, whatever block the last
        // start drew.
        EXPECT_EQ(floors[5].frame, 1 + 2 % 3) << "block 0's colours";
        Click(kStarten);
        ASSERT_EQ(AktiverScreen, Screen::Game);
        blocks.insert(DataNr);
        fake->draws.clear();  // the frame that switched was never presented
    }
    EXPECT_GT(blocks.size(), 1u);
    for (int b : blocks) {
        EXPECT_GE(b, 1);
        EXPECT_LE(b, 4);
    }
}

TEST_F(MenuTest, UnusableFileIsNeitherPreviewedNorStarted) {
    struct Case {
        const char* what;
        DateiForm form;
    };
    // In each case only the first file is unusable; the second file fits the 6×6 board, so the
    // test can step onto it.
    const Case cases[] = {
        {"no block", {0, 0, 0}},
        {"fewer columns than the board", {1, 5, 6}},
        {"fewer rows than the board", {1, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AddBoard("Gut", 4, 4, 1);
        AddBoard("Kaputt", 6, 6, {c.form, {1, 6, 6}});
        IdleFrame();
        // 450 is the 4×4 origin, taken from the good board shown first.
        ASSERT_EQ(MapXPos, 450);
        Click(kBrettVor);
        IdleFrame();
        EXPECT_EQ(Label("Spielbrett("), "Spielbrett(Kaputt) 2 von 2");
        EXPECT_TRUE(FloorsOfLastFrame().empty());
        // Kept as for a board without files, so nothing reads beyond the small array...
        EXPECT_EQ(FeldXAnzahl, 4);
        EXPECT_EQ(FeldYAnzahl, 4);
        EXPECT_EQ(MapXPos, 450);
        // ...but the file count is the board's, so its other files can be reached.
        EXPECT_EQ(Label("Spielblock"), "Spielblock 1 von 2");

        const int sounds = fake->soundsPlayed;
        // Starten on an unusable file still plays the click sound, but the screen does not change
        // and no game board is set.
        EXPECT_TRUE(Click(kStarten));
        EXPECT_EQ(fake->soundsPlayed, sounds + 1);
        EXPECT_EQ(AktiverScreen, Screen::Menu);
        EXPECT_TRUE(SpielFeld.Empty());

        Click(kDateiVor);
        IdleFrame();
        // Once the usable file is chosen, the preview and its origin take the 6×6 values.
        EXPECT_EQ(FloorsOfLastFrame().size(), 36u);
        EXPECT_EQ(FeldXAnzahl, 6);
        EXPECT_EQ(MapXPos, 452);
    }
}

TEST_F(MenuTest, WithoutBoardsTheMenuShowsEmptyLabelsAndStartsNothing) {
    IdleFrame();
    // With no boards, the name is empty and both counts are 0, while the numbers stay at 1.
    EXPECT_EQ(Label("Spielbrett("), "Spielbrett() 1 von 0");
    EXPECT_EQ(Label("Spielblock"), "Spielblock 1 von 0");
    EXPECT_TRUE(FloorsOfLastFrame().empty());
    // Each click plays a sound but changes nothing, giving four sounds in all.
    for (int id : {kBrettZurueck, kBrettVor, kDateiVor, kStarten}) {
        EXPECT_TRUE(Click(id)) << "button " << id;
        EXPECT_EQ(OrdnerNr, 1);
        EXPECT_EQ(DateiNr, 1);
        EXPECT_EQ(AktiverScreen, Screen::Menu);
    }
    EXPECT_EQ(fake->soundsPlayed, 4);
}

TEST_F(MenuTest, BoardWithoutFilesKeepsTheLastPreviewedValues) {
    AddBoard("Voll", 9, 9, 3);
    AddBoard("Leer", 6, 6, 0);
    DateiNr = 2;
    IdleFrame();
    Click(kBrettVor);
    IdleFrame();
    EXPECT_EQ(Label("Spielbrett("), "Spielbrett(Leer) 2 von 2");
    // The file count of 3 is left over from "Voll", and the file number was reset to 1 by the
    // board change.
    EXPECT_EQ(Label("Spielblock"), "Spielblock 1 von 3");
    EXPECT_TRUE(FloorsOfLastFrame().empty());
    EXPECT_EQ(FeldXAnzahl, 9);
    EXPECT_EQ(MapXPos, 455);
    EXPECT_EQ(MapYPos, 123);
    // The earlier file count still lets the file number move, onto nothing.
    Click(kDateiVor);
    // The change to the new board reset DateiNr from 2 to 1, and the step moves it to 2 because
    // the count of 3 still applies.
    EXPECT_EQ(DateiNr, 2);
    Click(kStarten);
    EXPECT_EQ(AktiverScreen, Screen::Menu);
}

TEST_F(MenuTest, ChoiceSurvivesAGameAndTheMenuShowsItAgain) {
    AddBoard("Eins", 4, 4, 1);
    AddBoard("Zwei", 6, 6, 3);
    OrdnerNr = 2;
    DateiNr = 3;
    MaxDelNr = 5;
    Click(kStarten);
    ASSERT_EQ(AktiverScreen, Screen::Game);
    // The test switches back by hand to check what the menu shows on its return.
    AktiverScreen = Screen::Menu;
    IdleFrame();
    EXPECT_EQ(Label("Spielbrett("), "Spielbrett(Zwei) 2 von 2");
    EXPECT_EQ(Label("Spielblock"), "Spielblock 3 von 3");
    EXPECT_EQ(Label("Spielsteine"), "Spielsteine pro Block löschen: 5");
}

// ---- the screen loops and the driver ----

// A fake whose frames can run a script when they are presented: the whole loop of a
// screen runs, and the script moves the mouse or stops the run.
class ScriptedFake : public FakeDevice {
  public:
    // Runs after every present, with presents already counted, so the script can act on the number
    // of frames shown so far.
    std::function<void()> onPresent;

    // The fake's own mouse state and a pending override are both set; the override reaches the
    // loop through the next value Present returns.
    void SetMouse(int x, int y, bool down) {
        Mouse(x, y, down);
        mx_ = x;
        my_ = y;
        down_ = down;
        moved_ = true;
    }

    MouseInput Present() override {
        // The script runs after the base present, so a SetMouse made during frame n is already in
        // the input this call returns, ready for frame n + 1.
        MouseInput input = FakeDevice::Present();
        if (onPresent) onPresent();
        if (moved_) {
            input.x = mx_;
            input.y = my_;
            // Slot 1 of down is the button state that the menu loop reads for its clicks.
            input.down[1] = down_;
            // The override applies once; later presents return the base input until SetMouse is
            // called again.
            moved_ = false;
        }
        return input;
    }

  private:
    int mx_ = 0, my_ = 0;
    bool down_ = false, moved_ = false;
};

// Thrown from a script to unwind out of a screen loop that would otherwise not end.
struct StopRun {};

class ScreenLoopTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The scripted device replaces the one MenuTest::SetUp installed, but fake still points at
        // the device from StartGameTest.
        InstallDevice(&scripted);
    }
    // TearDown runs before the fixture's members are destroyed, so the ordinary fake is back in
    // place before scripted goes away.
    void TearDown() override { InstallFakeDevice(); }

    ScriptedFake scripted;
};

TEST_F(ScreenLoopTest, MenuLoopEndsWhenAGameStarts) {
    AddBoard("Eins", 4, 4, 1);
    // This is the Spiel Starten button's centre, from its fixed position at (894, 660).
    const int x = 894 + ImageWidth(button005_bmp) / 2;
    const int y = 660 + ImageHeight(button005_bmp) / 2;
    scripted.onPresent = [&] {
        // Frame 1 idle, frame 2 presses, frame 3 releases and switches.
        if (scripted.presents == 1) scripted.SetMouse(x, y, true);
        if (scripted.presents == 2) scripted.SetMouse(x, y, false);
        // If the loop never ends, the throw stops the test rather than letting it hang.
        if (scripted.presents > 5) throw StopRun{};
    };
    scripted.Mouse(1, 1, false);
    EXPECT_EQ(HauptMenu(), 0);
    EXPECT_EQ(AktiverScreen, Screen::Game);
    // Three frames are cleared, but the third, which switches, is never presented. Each clear uses
    // grey 127.
    EXPECT_EQ(scripted.presents, 2);
    EXPECT_EQ(scripted.clears, 3);
    EXPECT_EQ(scripted.clearR, 127);
    EXPECT_EQ(scripted.clearG, 127);
    EXPECT_EQ(scripted.clearB, 127);
}

TEST_F(ScreenLoopTest, MenuReturnsAtOnceWhenItIsNotTheCurrentScreen) {
    AktiverScreen = Screen::Game;
    // When another screen is current, the menu returns 0 without clearing or presenting anything.
    EXPECT_EQ(HauptMenu(), 0);
    EXPECT_EQ(scripted.clears, 0);
    EXPECT_EQ(scripted.presents, 0);
}

TEST_F(ScreenLoopTest, TenThousandSwitchesLeaveTheStackAsItWas) {
    // The script switches screens at every frame, as a button would; each screen's frames
    // must be presented at one and the same stack depth however often they alternate.
    scripted.keepFrames = false;
    std::map<Screen, std::set<const void*>> depths;
    int switches = 0;
    scripted.onPresent = [&] {
        // __builtin_frame_address(0), a GCC and Clang builtin, gives the address of the script's
        // own stack frame. A single address per screen means every present happened at the same
        // call depth.
        depths[AktiverScreen].insert(__builtin_frame_address(0));
        if (++switches == 10000) throw StopRun{};
        AktiverScreen = AktiverScreen == Screen::Menu ? Screen::Game : Screen::Menu;
    };
    // RunScreens leaves only through the script's StopRun, thrown on the 10000th present.
    EXPECT_THROW(RunScreens(), StopRun);
    EXPECT_EQ(switches, 10000);
    EXPECT_EQ(depths[Screen::Menu].size(), 1u);
    EXPECT_EQ(depths[Screen::Game].size(), 1u);
}

}  // namespace
