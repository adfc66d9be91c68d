/*
 * Brings the game's globals into a known state for tests. StartGameTest installs the fake device,
 * resets the globals, gives the three lists new empty instances and loads fonts, sounds and
 * images. MakePlayedBlock builds a one-block board and makes it the played one. Layout recomputes
 * the board and column origins from FeldXAnzahl, FeldYAnzahl and MaxSpalteNr, so it gives a
 * block's origins only when called after MakePlayedBlock and any change of MaxSpalteNr.
 */
#include "tests/TestSupport.h"

#include "startup/Assets.h"

FakeDevice& StartGameTest() {
    FakeDevice& fake = InstallFakeDevice();
    ResetGlobals();
    // Made after ResetGlobals, so the lists are empty whatever that call leaves in them.
    BuchstabenCheckListe = std::make_unique<TList<TBuchstabenCheck>>();
    BuchstabenListe = std::make_unique<TList<TBuchstaben>>();
    OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
    LoadFonts();
    LoadSounds();
    SetMaskColor(255, 0, 255);
    // Loaded after SetMaskColor, so the mask colour is already set when the images load.
    LoadImages();
    SetBlend(ALPHABLEND);
    return fake;
}

namespace {
int Digit(char c) {
    // For example, '7' gives 7 and 'C' gives 12.
    return c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10;
}
}  // namespace

TSpielFeldArray MakePlayedBlock(const std::vector<std::string>& solutions,
                                const std::vector<std::string>& colours) {
    const int rows = static_cast<int>(solutions.size());
    // Every row is taken to be as long as the first, and the colour rows must have the same shape
    // as the solution rows.
    const int columns = rows > 0 ? static_cast<int>(solutions[0].size()) : 0;
    TSpielFeldArray cells(1, columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            auto cell = TSpielFeld::NewStein(Digit(solutions[y][x]));
            cell->Belegt = 1;
            cell->Loesung = cell->Wert;
            cell->FarbeNr = Digit(colours[y][x]);
            cells(0, x, y) = cell;
        }
    }
    // The played board and the returned array are the same cells, and DataNr 1 picks the only
    // block.
    SpielFeld = cells;
    FeldXAnzahl = columns;
    FeldYAnzahl = rows;
    DataAnzahl = 1;
    DataNr = 1;
    return cells;
}

void Layout() {
    // For a 1024 x 768 surface and a 9 x 9 board: MapXPos = 512 - 261 + 270 - 66 = 455 and MapYPos
    // = 384 - 261 = 123.
    MapXPos = GraphicsWidth() / 2 - 29 * FeldXAnzahl + 30 * FeldYAnzahl - 66;
    MapYPos = GraphicsHeight() / 2 - 29 * FeldYAnzahl;
    // The arithmetic is integer before the cast. With width 1024 and MaxSpalteNr 9: 512 - 100 -
    // 720 / 2 = 52.
    BPosX = static_cast<float>(GraphicsWidth() / 2 - 100 - (MaxSpalteNr * 80) / 2);
    BPosY = 680.0f;
}

const std::vector<std::string> kSolution9 = {"534678912", "672195348", "198342567",
                                             "859761423", "426853791", "713924856",
                                             "961537284", "287419635", "345286179"};
const std::vector<std::string> kRegions9 = {"111222333", "111222333", "111222333",
                                            "444555666", "444555666", "444555666",
                                            "777888999", "777888999", "777888999"};
const std::vector<std::string> kSolution4 = {"1234", "3412", "2143", "4321"};
const std::vector<std::string> kRegions4 = {"1122", "1122", "3344", "3344"};
