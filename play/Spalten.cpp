#include "play/Spalten.h"

#include "play/Flug.h"
#include "startup/Globals.h"
#include "widgets/RectsOverlap.h"

namespace {

// Tiles of one letter that belong to the columns: lying there, held or gliding.
int KachelnImStapel(int wert) {
    int zz = 0;
    for (const auto& T : *BuchstabenListe) {
        if (T->Wert == wert && T->ImFeld == 0) ++zz;
    }
    return zz;
}

// The 63 x 31 hit zone of a tile whose image stands at (x, y).
bool MausAufKachel(float x, float y) {
    return RectsOverlap(MouseX(), MouseY(), 1, 1, FloatToIntTrunc(x + 28.0f),
                        FloatToIntTrunc(y + 14.0f), 63, 31) != 0;
}

// A tile that lies in its column and takes a slot there.
bool LiegtInSpalte(const TBuchstaben& S) {
    return S.Belegt == 0 && S.ImFeld == 0;
}

// The top tile of column z, at slot BAnz, under the mouse while the game waits for a move:
// it is highlighted, and a press picks it up when presses are taken.
bool ObenUnterMaus(const TBuchstaben& S, int z, int BAnz) {
    if (S.ImFeld != 0 || !MausAufKachel(SlotPosX(z), SlotPosY(BAnz))) return false;
    const int zz = KachelnImStapel(S.Wert);
    return BAnz + 1 == zz && SpielAktiv == 1 && AnMaus == 0 && Move == 0;
}

// While the game solves the puzzle itself no press is taken, so a pick-up cannot steal a
// tile that solving needs.
bool DrueckenErlaubt() {
    return SudokuLoesen == 0;
}

// The press is asked for only once every other condition held.
bool DrueckenGenommen() {
    if (!DrueckenErlaubt()) return false;
    return MouseHit(1) != 0 && MouseDown(1) != 0;
}

void AusSpalteAufnehmen(TBuchstaben& S, float slotX, float slotY) {
    S.Belegt = 1;
    S.AnMaus = 1;
    S.Merk = 1;
    Start_X = slotX;
    Start_Y = slotY;
    AnMaus = 1;
    BWert = S.Wert;
    S.ImFeld = 0;
    BtmpPosX = slotX - static_cast<float>(MouseX());
    BtmpPosY = slotY - static_cast<float>(MouseY());
    PlaySound(click_sound);
}

void VomBrettAufnehmen(TBuchstaben& S, int zz) {
    S.Belegt = 1;
    S.AnMaus = 1;
    S.Merk = 1;
    // Home is the free slot on top of its column.
    Start_X = SlotPosX(S.Spalte);
    Start_Y = SlotPosY(zz);
    AnMaus = 1;
    BWert = S.Wert;
    S.ImFeld = 0;
    BtmpPosX = S.PosX - static_cast<float>(MouseX());
    BtmpPosY = S.PosY - static_cast<float>(MouseY());
    TSpielFeld& zelle = Zelle(S.FeldX, S.FeldY);
    zelle.Wert = 0;
    S.Ausblenden = 0;
    zelle.Belegt = 0;
    PlaySound(click_sound);
}

// A tile that is not held: fade, slot, drawing, highlight and pick-up of the top tile.
void KachelInSpalte(TBuchstaben& S, int z, int& BAnz) {
    SetColor(200, 200, 200);
    if (S.AlphaStart == 1 && S.AlphaWert < 0.8f) S.AlphaWert += 0.05f;
    SetAlpha(S.AlphaWert);
    const float slotX = SlotPosX(z);
    const float slotY = SlotPosY(BAnz);
    if (S.ImFeld == 0) {
        S.PosX = slotX;
        S.PosY = slotY;
        DrawImage(buchstaben_png, S.PosX, S.PosY, S.Wert);
    }
    SetAlpha(1.0f);
    // On its way to a cell, or landed and not yet removed: where it stood last frame.
    if (S.ImFeld == 1) DrawImage(buchstaben_png, S.PosX, S.PosY, S.Wert);

    if (ObenUnterMaus(S, z, BAnz)) {
        SetColor(255, 255, 255);
        DrawImage(buchstaben_png, slotX, slotY, S.Wert);
        if (DrueckenGenommen()) AusSpalteAufnehmen(S, slotX, slotY);
    }
    // A tile picked up just now still holds its slot in this frame.
    if (S.ImFeld == 0) BAnz += 1;
}

// A tile the player placed: its cell draws the letter; here it can only be picked up.
void KachelAufBrett(TBuchstaben& S) {
    if (SpielAktiv != 1 || AnMaus != 0 || Move != 0) return;
    if (!MausAufKachel(S.PosX, S.PosY)) return;
    const int zz = KachelnImStapel(S.Wert);
    if (DrueckenGenommen()) VomBrettAufnehmen(S, zz);
}

}  // namespace

float SlotPosX(int z) {
    return BPosX + static_cast<float>(80 * z);
}

float SlotPosY(int k) {
    return BPosY - static_cast<float>(7 * k);
}

void AufSlotLegen(TBuchstaben& S) {
    int k = 0;
    for (const auto& T : *BuchstabenListe) {
        if (T.get() == &S) break;
        if (T->Spalte == S.Spalte && LiegtInSpalte(*T)) ++k;
    }
    S.PosX = SlotPosX(S.Spalte);
    S.PosY = SlotPosY(k);
}

bool NehmbarerSteinUnterMaus() {
    if (!DrueckenErlaubt()) return false;
    for (int z = 1; z <= MaxSpalteNr; ++z) {
        int BAnz = 0;
        for (const auto& S : *BuchstabenListe) {
            if (S->Spalte != z || !LiegtInSpalte(*S)) continue;
            if (ObenUnterMaus(*S, z, BAnz)) return true;
            ++BAnz;
        }
    }
    return false;
}

void SpaltenSchritt() {
    for (int z = 1; z <= MaxSpalteNr; ++z) {
        int BAnz = 0;
        for (const auto& S : *BuchstabenListe) {
            if (S->Spalte != z) continue;
            if (S->Belegt == 0) KachelInSpalte(*S, z, BAnz);
            if (S->Belegt == 2) KachelAufBrett(*S);
            FlugSchritt(*S);
        }
        SetColor(200, 200, 200);
        SetAlpha(AlphaWert);
        SetImageFont(Schrift2);
        if (BAnz > 0) DrawText(IntToString(BAnz), SlotPosX(z) + 52.0f, BPosY + 54.0f);
        SetAlpha(1.0f);
    }
}
