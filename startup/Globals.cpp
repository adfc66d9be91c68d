/*
 * Defines every shared global and gives each its start value in ResetGlobals. The program gets
 * these values before its first step because ResetGlobals also runs once during this file's static
 * initialisation, after all the definitions above it. Zelle is the one way the play code reaches a
 * cell of the played block.
 */
#include "startup/Globals.h"

std::unique_ptr<TList<TOrdnerData>> OrdnerDataList;
int OrdnerAnzahl;
int OrdnerNr;
int DateiAnzahl;
int DateiNr;
int MaxDelNr;

TSpielFeldArray SpielFeld;
int FeldXAnzahl;
int FeldYAnzahl;
int DataAnzahl;
int DataNr;
int MapXPos;
int MapYPos;

const std::string Buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
std::string strBuchstaben;
int MaxSpalteNr;
float BPosX;
float BPosY;
std::unique_ptr<TList<TBuchstaben>> BuchstabenListe;
std::unique_ptr<TList<TBuchstabenCheck>> BuchstabenCheckListe;

int SpielAktiv;
int AlleSteineEingeblendet;
float AlphaWert;
int AlphaStart;
int AlphaTimer;
int SudokuPruefen;
int SudokuLoesen;

int AnMaus;
int Move;
int BWert;
float BtmpPosX;
float BtmpPosY;
float FeldX;
float FeldY;
float Start_X;
float Start_Y;
float Dist_X;
float Dist_Y;
int tmpFeldX;
int tmpFeldY;

int ButtonAktiv;
int MessageBoxAnzeigen;
int MessageBoxTimer;
int MessageBoxTimerAktiv;
float MessageBoxAlphaBlendValue;
int Start;
Screen AktiverScreen;

TImageFont Schrift01, Schrift02, Schrift1, Schrift2, Schrift22, Schrift3, Schrift4, Schrift5,
    Schrift6;
TSound click_sound;
TImage button001_bmp, button002_bmp, button003_bmp, button004_bmp, button005_bmp, button006_bmp;
TImage buchstaben_png, buchstaben2_png, tiles_bmp, tiles2_bmp, maus_bmp;
TImage background_png, background2_bmp, background3_bmp;
TImage MessageBox_PNG, MessageBoxButton2_PNG;

// Releases the three lists instead of emptying them, so afterwards they are null until
// SudokuStartup makes them again. TBuchstaben::New and TBuchstabenCheck::New go through these
// lists, so they need the start-up to have run first.
void ResetGlobals() {
    OrdnerDataList.reset();
    OrdnerAnzahl = 0;
    OrdnerNr = 1;
    DateiAnzahl = 0;
    DateiNr = 1;
    MaxDelNr = 2;

    // Assigning a fresh array drops every cell of the board that was loaded.
    SpielFeld = TSpielFeldArray();
    FeldXAnzahl = 0;
    FeldYAnzahl = 0;
    DataAnzahl = 0;
    DataNr = 1;
    MapXPos = 0;
    MapYPos = 0;

    strBuchstaben.clear();
    MaxSpalteNr = 0;
    BPosX = 0.0f;
    BPosY = 0.0f;
    BuchstabenListe.reset();
    BuchstabenCheckListe.reset();

    SpielAktiv = 0;
    AlleSteineEingeblendet = 0;
    AlphaWert = 0.0f;
    AlphaStart = 0;
    AlphaTimer = 0;
    SudokuPruefen = 0;
    SudokuLoesen = 0;

    AnMaus = 0;
    Move = 0;
    BWert = 0;
    BtmpPosX = BtmpPosY = 0.0f;
    FeldX = FeldY = 0.0f;
    Start_X = Start_Y = 0.0f;
    Dist_X = Dist_Y = 0.0f;
    tmpFeldX = tmpFeldY = 0;

    ButtonAktiv = 0;
    MessageBoxAnzeigen = 0;
    MessageBoxTimer = 0;
    // The first box that appears begins in its fade-in state.
    MessageBoxTimerAktiv = 1;
    MessageBoxAlphaBlendValue = 0.0f;
    // RunScreens loops only while Start is 1, and with AktiverScreen at Menu the main menu is the
    // first screen entered.
    Start = 1;
    AktiverScreen = Screen::Menu;

    // Asset handles go back to null, and the loaders of Assets.cpp fill them again.
    Schrift01 = Schrift02 = Schrift1 = Schrift2 = Schrift22 = Schrift3 = Schrift4 = Schrift5 =
        Schrift6 = nullptr;
    click_sound = nullptr;
    button001_bmp = button002_bmp = button003_bmp = button004_bmp = button005_bmp = button006_bmp =
        nullptr;
    buchstaben_png = buchstaben2_png = tiles_bmp = tiles2_bmp = maus_bmp = nullptr;
    background_png = background2_bmp = background3_bmp = nullptr;
    MessageBox_PNG = MessageBoxButton2_PNG = nullptr;
}

namespace {
// Start values hold before the first step of the start-up.
[[maybe_unused]] const bool kStartValues = (ResetGlobals(), true);
}  // namespace

// DataNr is 1-based while the block index of the array is 0-based, so with DataNr 1, Zelle(2, 3)
// reads SpielFeld(0, 2, 3). x must lie in 0..FeldXAnzahl-1 and y in 0..FeldYAnzahl-1.
TSpielFeld& Zelle(int x, int y) {
    return *NotNull(SpielFeld(DataNr - 1, x, y));
}
