#include "play/Intro.h"

#include "play/Iso.h"
#include "startup/Globals.h"

namespace {

bool NichtEingeblendet(const TBuchstaben& T) {
    return T.ImFeld == 0 && T.AlphaStart == 0;
}

// Starts the fade of the lowest column that has a tile not yet fading.
void NaechsteSpalteEinblenden() {
    for (int z = 1; z <= MaxSpalteNr; ++z) {
        bool gefunden = false;
        for (const auto& T : *BuchstabenListe) {
            if (T->Spalte == z && NichtEingeblendet(*T)) {
                T->AlphaStart = 1;
                gefunden = true;
            }
        }
        if (gefunden) return;
    }
}

bool AlleSpaltenEingeblendet() {
    for (const auto& T : *BuchstabenListe) {
        if (T->Spalte >= 1 && T->Spalte <= MaxSpalteNr && NichtEingeblendet(*T)) return false;
    }
    return true;
}

bool FliegtNoch(int move) {
    for (const auto& T : *BuchstabenListe) {
        if (T->Move == move) return true;
    }
    return false;
}

// The top tile of the letter's column flies to cell (x, y). Without such a tile nothing
// is sent and the cell keeps waiting.
void KachelSenden(TSpielFeld& zelle, int x, int y) {
    TBuchstabenPtr oben;
    for (const auto& T : *BuchstabenListe) {
        if (T->ImFeld == 0 && T->Wert == zelle.MerkWert - 1) oben = T;
    }
    if (!oben) return;
    oben->Move = 1;
    oben->Start_X = static_cast<float>(IsoScreenX(x, y));
    oben->Start_Y = static_cast<float>(IsoScreenY(x, y) - 3);
    oben->FeldX = x;
    oben->FeldY = y;
    oben->ImFeld = 1;
    zelle.MerkWert = 0;
}

void GegebeneBuchstabenFliegen() {
    bool wartet = false;
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& zelle = Zelle(x, y);
            if (zelle.MerkWert <= 0) continue;
            // One step stamps the timer, so a frame sends at most one tile.
            if (MillisecondsSince(AlphaTimer) > 100) {
                AlphaTimer = MillisecondClock();
                KachelSenden(zelle, x, y);
            }
            wartet = true;
        }
    }
    if (wartet || FliegtNoch(1)) return;
    // Every given letter has landed: the flown tiles give way to their cells.
    for (const auto& T : *BuchstabenListe) {
        if (T->ImFeld == 1) ListRemove(*BuchstabenListe, T);
    }
    PlaySound(click_sound);
    AlleSteineEingeblendet = -1;
    AlphaStart = 1;
}

}  // namespace

void IntroSchritt() {
    SetAlpha(1.0f);

    // The wait counts from the timer's last stamp, which starting a game does not renew.
    if (AlleSteineEingeblendet == 0 && MillisecondsSince(AlphaTimer) > 1200) {
        AlphaTimer = MillisecondClock();
        AlleSteineEingeblendet = 1;
    }

    if (AlleSteineEingeblendet == 1) {
        if (MillisecondsSince(AlphaTimer) > 200) {
            AlphaTimer = MillisecondClock();
            NaechsteSpalteEinblenden();
            PlaySound(click_sound);
        }
        if (AlleSpaltenEingeblendet()) AlleSteineEingeblendet = 2;
    }

    if (AlleSteineEingeblendet == 2) GegebeneBuchstabenFliegen();

    // Closing fade of the texts and counts; play starts once it passes 1.
    if (AlphaStart == 1) {
        AlphaWert += 0.02f;
        if (AlphaWert > 1.0f) {
            AlphaStart = 0;
            SpielAktiv = 1;
        }
    }
}
