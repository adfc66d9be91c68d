// Every bundled block can be played by hand in the 1024 x 768 window. With the board where
// the menu places it, the centre of every puzzle cell's floor tile lies clear of the
// window's side edges, below the game screen's two lines of text and above the letter
// columns, and the mouse there picks that cell; and no block uses more than ten letters
// (twelve letter columns reach over all three buttons of the game screen).
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boards/DatenLaden.h"
#include "menu/HauptMenu.h"
#include "play/Iso.h"
#include "tests/GamePlayer.h"
#include "tests/TempTree.h"
#include "tests/TestSupport.h"

namespace {

constexpr int kSeitenRand = 40;        // from the window's left and right edges
constexpr int kUnterDenTexten = 100;   // the heading at y 40 and the letter row at y 70
constexpr int kUeberDenSpalten = 620;  // the bottom tiles of the columns stand at y 680
constexpr int kMaxBuchstaben = 10;

std::string Punkt(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// Why the cell cannot be played with the current board origin, or "" when it can.
std::string ZellHindernis(FakeDevice& fake, int x, int y) {
    // The floor tile is drawn with its top-left corner at the projected point.
    const int mx = IsoScreenX(x, y) + ImageWidth(tiles_bmp) / 2;
    const int my = IsoScreenY(x, y) + ImageHeight(tiles_bmp) / 2;
    // Appended piece by piece: "literal" + std::string trips GCC 12's -Wrestrict.
    const std::string wo =
        std::string("cell ").append(Punkt(x, y)).append(" centred at ").append(Punkt(mx, my));
    if (mx < kSeitenRand || mx > GraphicsWidth() - kSeitenRand) return wo + " too near a side edge";
    if (my < kUnterDenTexten) return wo + " under the texts at the top";
    if (my > kUeberDenSpalten) return wo + " in the letter columns";
    // As the board step of the game screen asks for the cell under the mouse.
    fake.Mouse(mx, my, false);
    const int px = IsoX(MapXPos, MapYPos, 117), py = IsoY(MapXPos, MapYPos, 117, 59);
    if (px != x || py != y) return wo + ", where the mouse picks " + Punkt(px, py);
    return "";
}

// What keeps the block from being played by hand with the current board origin, or ""
// when nothing does.
std::string Hindernis(FakeDevice& fake, const TFileData& datei, int block, int fx, int fy) {
    std::set<int> buchstaben;
    std::string erstes;
    int zellen = 0, schlecht = 0;
    for (int y = 0; y < fy; ++y) {
        for (int x = 0; x < fx; ++x) {
            const TSpielFeld& zelle = *datei.SpielFeld(block, x, y);
            if (zelle.FarbeNr == 0) continue;
            ++zellen;
            buchstaben.insert(zelle.Loesung);
            const std::string grund = ZellHindernis(fake, x, y);
            if (grund.empty()) continue;
            if (schlecht++ == 0) erstes = grund;
        }
    }
    std::string hindernis;
    if (schlecht > 0)
        hindernis = std::to_string(schlecht) + " of " + std::to_string(zellen) +
                    " cells out of reach, the first " + erstes;
    if (static_cast<int>(buchstaben.size()) > kMaxBuchstaben)
        hindernis.append(hindernis.empty() ? "" : "; ")
            .append(std::to_string(buchstaben.size()))
            .append(" letters");
    return hindernis;
}

struct Befund {
    std::string datei;    // "board/file"
    std::string problem;  // of its first block that cannot be played, "" for none
    int bloecke = 0;
};

// Every file of every loaded board, its origin as the menu's preview sets it.
std::vector<Befund> AllePruefen(FakeDevice& fake) {
    std::vector<Befund> befunde;
    for (const auto& ordner : *OrdnerDataList) {
        for (int i = 0; i < ordner->DateiAnzahl; ++i) {
            const TFileData& datei = *ordner->FileData[i];
            Befund befund{ordner->Ordner + "/" + datei.Dateiname, "", 0};
            OrdnerNr = ordner->OrdnerNr;
            DateiNr = datei.DateiNr;
            MapXPos = MapYPos = INT_MIN;
            fake.Mouse(5, 5, false);
            HauptMenuFrame();
            if (MapXPos == INT_MIN || MapYPos == INT_MIN) {
                befund.problem = "no preview in the menu";
            } else {
                for (int b = 0; b < datei.DataAnzahl && befund.problem.empty(); ++b) {
                    befund.problem =
                        Hindernis(fake, datei, b, ordner->FeldXAnzahl, ordner->FeldYAnzahl);
                    if (!befund.problem.empty())
                        befund.problem = std::string("block ")
                                             .append(std::to_string(b + 1))
                                             .append(": ")
                                             .append(befund.problem);
                    ++befund.bloecke;
                }
            }
            befunde.push_back(befund);
        }
    }
    return befunde;
}

TEST(PlayableBoards, EveryBundledBlockCanBePlayedByHand) {
    FakeDevice& fake = StartWithBundledBoards();
    const std::vector<Befund> befunde = AllePruefen(fake);
    ASSERT_FALSE(befunde.empty()) << "no bundled board files";
    for (const Befund& b : befunde) {
        EXPECT_EQ(b.problem, "") << b.datei;
        EXPECT_GT(b.bloecke, 0) << b.datei;
    }
}

// One block of X x Y cells with the given number of letters; with `ohneRand` its last
// row and column are no part of the puzzle.
std::string Brett(int fx, int fy, int buchstaben, bool ohneRand) {
    std::string text = std::string("#Feld:")
                           .append(std::to_string(fx))
                           .append(",")
                           .append(std::to_string(fy))
                           .append("\n#DataAnzahl:1\n#Block 1\n#Loesung\n");
    for (int y = 0; y < fy; ++y) {
        for (int x = 0; x < fx; ++x)
            text.append("[").append(std::to_string((x + y * fx) % buchstaben + 1)).append("]");
        text += "\n";
    }
    text += "#Farben\n";
    for (int y = 0; y < fy; ++y) {
        for (int x = 0; x < fx; ++x)
            text += ohneRand && (x == fx - 1 || y == fy - 1) ? "[0]" : "[1]";
        text += "\n";
    }
    return text;
}

// The check itself must turn such boards away, or a board that cannot be played would pass.
TEST(PlayableBoards, CheckTurnsAwayBoardsThatCannotBePlayedByHand) {
    const struct Fall {
        const char* name;
        int fx, fy, buchstaben;
        bool ohneRand, spielbar;
    } faelle[] = {
        {"9 x 9", 9, 9, 9, false, true},
        {"10 x 10: out past both side edges", 10, 10, 9, false, false},
        {"10 x 10 whose last row and column are no cells", 10, 10, 9, true, true},
        {"12 x 6: bottom cells in the columns", 12, 6, 9, false, false},
        {"6 x 12: top cells under the texts", 6, 12, 9, false, false},
        {"12 x 12", 12, 12, 12, false, false},
        {"4 x 4 with 10 letters", 4, 4, 10, false, true},
        {"4 x 4 with 11 letters", 4, 4, 11, false, false},
    };
    FakeDevice& fake = StartGameTest();
    {
        TempTree tree;
        for (const Fall& f : faelle)
            tree.Write(std::string("data/") + f.name + "/1.txt",
                       Brett(f.fx, f.fy, f.buchstaben, f.ohneRand));
        testing::internal::CaptureStdout();
        DatenLaden();
        testing::internal::GetCapturedStdout();
    }
    const std::vector<Befund> befunde = AllePruefen(fake);
    ASSERT_EQ(befunde.size(), std::size(faelle));
    std::map<std::string, Befund> nachDatei;
    for (const Befund& b : befunde) nachDatei[b.datei] = b;
    for (const Fall& f : faelle) {
        const std::string datei = std::string(f.name) + "/1.txt";
        ASSERT_TRUE(nachDatei.count(datei)) << datei << " not loaded";
        const Befund& b = nachDatei[datei];
        EXPECT_EQ(b.problem.empty(), f.spielbar) << datei << ": " << b.problem;
        EXPECT_EQ(b.bloecke, 1) << datei;
    }
}

}  // namespace
