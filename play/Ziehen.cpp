// The tile the player holds at the mouse, its release, and its glide home or into a cell.
#include "play/Ziehen.h"

#include "play/Iso.h"
#include "play/Spalten.h"
#include "startup/Globals.h"

namespace {

// The cell under the mouse takes a dropped tile: on the board, part of the puzzle, empty.
bool FeldIstZiel() {
    if (!FeldGueltig()) return false;
    const TSpielFeld& C = Zelle(static_cast<int>(FeldX), static_cast<int>(FeldY));
    return C.FarbeNr > 0 && C.Wert == 0;
}

// Floor corner of the cell under the mouse, computed in floats from FeldX and FeldY.
float ZielX() {
    return static_cast<float>(MapXPos) + 58.0f * (FeldX - FeldY);
}
float ZielY() {
    return static_cast<float>(MapYPos) + 29.0f * (FeldX + FeldY);
}

}  // namespace

void GehaltenerSteinSchritt() {
    if (AnMaus != 1) return;

    const bool ziel = FeldIstZiel();
    if (ziel) {
        // A second floor tile over the board's own makes the target stand out.
        SetAlpha(0.5f);
        SetColor(200, 200, 200);
        const int farbe = Zelle(static_cast<int>(FeldX), static_cast<int>(FeldY)).FarbeNr;
        DrawImage(tiles_bmp, ZielX(), ZielY(), farbe);
        SetAlpha(1.0f);
    }

    SetColor(255, 255, 255);
    SetAlpha(0.8f);
    DrawImage(buchstaben_png, static_cast<float>(MouseX()) + BtmpPosX,
              static_cast<float>(MouseY()) + BtmpPosY, BWert);
    SetAlpha(1.0f);

    if (MouseDown(1) != 0) return;

    AnMaus = 0;
    if (ziel) {
        Move = 2;
        Start_X = ZielX();
        Start_Y = ZielY() - 3.0f;
        tmpFeldX = static_cast<int>(FeldX);
        tmpFeldY = static_cast<int>(FeldY);
    } else {
        Move = 1;  // Start_X, Start_Y still hold the home slot from the pick-up
    }
    // The glide starts where the tile has just been drawn.
    BtmpPosX = static_cast<float>(MouseX()) + BtmpPosX;
    BtmpPosY = static_cast<float>(MouseY()) + BtmpPosY;
}

void GleitSchritt() {
    if (Move != 1 && Move != 2) return;

    SetColor(255, 255, 255);
    SetAlpha(0.8f);
    DrawImage(buchstaben_png, BtmpPosX, BtmpPosY, BWert);
    SetAlpha(1.0f);

    Dist_X = BtmpPosX - Start_X;
    BtmpPosX = BtmpPosX - Dist_X / 6.0f;
    Dist_Y = BtmpPosY - Start_Y;
    BtmpPosY = BtmpPosY - Dist_Y / 6.0f;

    // The distances measured before this frame's move decide the landing.
    const bool angekommen = Dist_X >= -0.1f && Dist_X <= 0.1f && Dist_Y >= -0.1f && Dist_Y <= 0.1f;
    if (!angekommen) return;

    // A glide that outlived its game finds no tile with Merk 1 and writes nothing.
    for (const auto& S : *BuchstabenListe) {
        if (S->Merk != 1) continue;
        if (Move == 1) {
            S->Merk = 0;
            S->Belegt = 0;
            S->AnMaus = 0;
            S->ImFeld = 0;
            // Solving may send it from its column before the column step has moved it
            // there: a tile from the board would still stand on its old cell.
            AufSlotLegen(*S);
        } else {
            S->FeldX = tmpFeldX;
            S->FeldY = tmpFeldY;
            S->PosX = BtmpPosX;
            S->PosY = BtmpPosY;
            S->Merk = 0;
            S->Belegt = 2;
            S->ImFeld = 1;
            S->AnMaus = 0;
            S->Ausblenden = 1;
            TSpielFeld& C = Zelle(S->FeldX, S->FeldY);
            C.Wert = S->Wert + 1;
            C.AlphaWert = 1.0f;
            C.Belegt = 1;
        }
    }
    Move = 0;
    PlaySound(click_sound);
}
