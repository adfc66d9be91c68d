#include "play/HauptSpiel.h"

#include <string>

#include "play/Checks.h"
#include "play/Intro.h"
#include "play/Iso.h"
#include "play/Loesen.h"
#include "play/Spalten.h"
#include "play/Ziehen.h"
#include "startup/Globals.h"
#include "widgets/ButtonClick.h"
#include "widgets/MessageBox.h"

namespace {

// The game-screen buttons share everything but image, place, caption and id. On large
// boards the outer letter columns lie over the buttons; a press on a tile that the player
// may take there is the tile's, not the button's.
int SpielButton(const TImage& bild, int x, int y, const std::string& text, int nr,
                bool steinUnterMaus) {
    SetAlpha(0.7f);
    return ButtonClick(bild, x, y, 0, 190, 190, 190, 150, 150, 150, text, 0, 0, Schrift22, 200, 200,
                       200, nr, !steinUnterMaus);
}

// Buttons act only in play: after the intro, with no box and no solving running. A click
// refused here is simply used up.
bool ButtonsAktiv() {
    return AlleSteineEingeblendet == -1 && MessageBoxAnzeigen == 0 && SudokuLoesen == 0 &&
           SpielAktiv > 0;
}

void SudokuLoesenStarten() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& zelle = Zelle(x, y);
            // Letters the player placed are redone too, right or wrong.
            if (zelle.FarbeNr > 0 && zelle.Fest == 0) zelle.MerkWert = zelle.Loesung;
        }
    }
    SudokuLoesen = 1;
}

void Hintergrund() {
    SetAlpha(1.0f);
    SetColor(200, 200, 200);
    DrawImage(background_png, 0.0f, 0.0f, 0);
    SetAlpha(0.6f);
    DrawImage(background2_bmp, 0.0f, 0.0f, 0);
    SetAlpha(1.0f);
}

// "C D E" for the letters CDE.
std::string BuchstabenReihe() {
    std::string reihe;
    for (size_t i = 0; i < strBuchstaben.size(); ++i) {
        if (i > 0) reihe += ' ';
        reihe += strBuchstaben[i];
    }
    return reihe;
}

void ZentrierterText(const std::string& text, int y) {
    DrawText(text, static_cast<float>(GraphicsWidth() / 2 - TextWidth(text) / 2),
             static_cast<float>(y));
}

void Texte() {
    SetColor(200, 200, 200);
    SetImageFont(Schrift3);
    SetAlpha(AlphaWert);
    ZentrierterText("Folgende Buchstaben sind vorhanden", 40);
    SetImageFont(Schrift4);
    ZentrierterText(BuchstabenReihe(), 70);
    SetAlpha(1.0f);
}

void ZumMenu() {
    AktiverScreen = Screen::Menu;
}

}  // namespace

int HauptSpiel() {
    SetClsColor(127, 127, 127);
    while (Start == 1 && AktiverScreen == Screen::Game) HauptSpielFrame();
    return 0;
}

// Every step tests the state the steps before it left in this same frame. A switch to the
// menu ends the frame at once: nothing more is drawn and nothing presented.
void HauptSpielFrame() {
    Cls();
    Hintergrund();

    const bool stein = NehmbarerSteinUnterMaus();
    if (SpielButton(button003_bmp, 6, 630, "Hauptmenü", 5, stein) == 1 && ButtonsAktiv()) {
        ZumMenu();
        return;
    }
    // The caption follows the setting from the next frame on.
    const std::string pruefen = SudokuPruefen == 0 ? "Feld Prüfen" : "Feld nicht Prüfen";
    if (SpielButton(button004_bmp, 894, 612, pruefen, 11, stein) == 1 && ButtonsAktiv()) {
        SudokuPruefen = 1 - SudokuPruefen;
    }
    // Not while a dropped tile still glides: its landing would take a cell solving fills.
    if (SpielButton(button004_bmp, 894, 642, "Sudoku Lösen", 12, stein) == 1 && ButtonsAktiv() &&
        Move == 0) {
        SudokuLoesenStarten();
    }

    IntroSchritt();
    LoesenSchritt();
    SpielbrettSchritt();
    SpaltenSchritt();
    if (AnMaus == 1) GehaltenerSteinSchritt();
    if (Move == 1 || Move == 2) GleitSchritt();
    Texte();

    CheckSudoku();
    if (CheckWin() == 1 && MessageBoxAnzeigen == 0) {
        MessageBoxAnzeigen = 1;
        SpielAktiv = 0;
    }

    if (MessageBoxAnzeigen == 1 &&
        MessageBox("Glückwunsch!", "Du hast das Sudokufeld erfolgreich gelöst.",
                   "Klicke auf OK um fortzufahren.", Schrift2, 10) == 1) {
        ZumMenu();
        return;
    }
    if (MessageBoxAnzeigen == 2 &&
        MessageBox("Hinweis!", "Du hast es leider nicht geschaft!",
                   "Klicke auf OK um fortzufahren.", Schrift2, 10) == 1) {
        ZumMenu();
        return;
    }

    // The cursor keeps the colour the steps before it left.
    SetAlpha(1.0f);
    DrawImage(maus_bmp, static_cast<float>(MouseX()), static_cast<float>(MouseY()), 0);
    Flip(-1);
}
