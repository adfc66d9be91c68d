// Automatic solving: the placed tiles fly to cells of their letter first, then the
// missing letters come from the tops of their columns, then the hint box opens.
#include "play/Loesen.h"

#include "play/Iso.h"
#include "startup/Globals.h"

namespace {

bool TileFliegt() {
    for (const auto& S : *BuchstabenListe)
        if (S->Move == 2) return true;
    return false;
}

// A waiting cell whose letter still belongs to a column: lying there, or held or gliding
// home after a drag. Solving goes on until such a cell has had its tile.
bool ZelleWartetAufSpalte() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& C = Zelle(x, y);
            if (C.FarbeNr <= 0 || C.MerkWert <= 0) continue;
            for (const auto& S : *BuchstabenListe)
                if (S->ImFeld == 0 && S->Wert == C.MerkWert - 1) return true;
        }
    }
    return false;
}

void EntferneTilesImFeld() {
    for (const auto& S : *BuchstabenListe)
        if (S->ImFeld == 1) ListRemove(*BuchstabenListe, S);
}

void SchickeZuZelle(TBuchstaben& S, int x, int y) {
    S.Move = 2;
    S.Start_X = static_cast<float>(IsoScreenX(x, y));
    S.Start_Y = static_cast<float>(IsoScreenY(x, y) - 3);
    S.FeldX = x;
    S.FeldY = y;
    S.ImFeld = 1;
}

// State 1: every placed tile whose letter a waiting cell needs leaves its own cell.
void SchickePlatzierteSteine() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& C = Zelle(x, y);
            if (C.FarbeNr <= 0 || C.MerkWert <= 0) continue;
            for (const auto& S : *BuchstabenListe) {
                if (S->ImFeld != 1 || S->Move != 0 || S->Wert != C.MerkWert - 1) continue;
                TSpielFeld& alt = Zelle(S->FeldX, S->FeldY);
                alt.Wert = 0;
                alt.Belegt = 0;
                SchickeZuZelle(*S, x, y);
                S->Belegt = 0;
                C.MerkWert = 0;
                break;
            }
        }
    }
}

// The top tile of the letter's column; the dragged tile is not one of them, so that its
// glide and a flight never pull at the same tile.
TBuchstabenPtr ObersterSpaltenStein(int wert) {
    TBuchstabenPtr oben;
    for (const auto& S : *BuchstabenListe)
        if (S->ImFeld == 0 && S->Merk == 0 && S->Wert == wert) oben = S;
    return oben;
}

// State 3: one missing letter to the first waiting cell that a column can serve.
void SchickeFehlendenStein() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& C = Zelle(x, y);
            if (C.FarbeNr <= 0 || C.MerkWert <= 0) continue;
            TBuchstabenPtr S = ObersterSpaltenStein(C.MerkWert - 1);
            if (!S) continue;
            SchickeZuZelle(*S, x, y);
            C.MerkWert = 0;
            return;
        }
    }
}

}  // namespace

void LoesenSchritt() {
    if (SudokuLoesen == 1) {
        SchickePlatzierteSteine();
        SudokuLoesen = 2;
    }
    if (SudokuLoesen == 2) {
        if (!TileFliegt()) {
            EntferneTilesImFeld();
            PlaySound(click_sound);
            SudokuLoesen = 3;
        }
    }
    if (SudokuLoesen == 3) {
        if (MillisecondsSince(AlphaTimer) > 100) {
            AlphaTimer = MillisecondClock();
            SchickeFehlendenStein();
        }
        // Not while a cell can still be served: the dragged tile may be on its way home,
        // or a flight may have landed before the next step was due.
        if (!TileFliegt() && !ZelleWartetAufSpalte()) {
            EntferneTilesImFeld();
            PlaySound(click_sound);
            SudokuLoesen = 0;
            MessageBoxAnzeigen = 2;
        }
    }
}
