#include "play/Checks.h"

#include "platform/Platform.h"
#include "startup/Globals.h"

namespace {

constexpr int kLetters = 26;
constexpr int kLastColour = 13;  // colours 1 to 13 form regions

void MarkierenLeeren() {
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) Zelle(x, y).Doppelt = 0;
}

void ZeilenUndSpalten() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& cell = Zelle(x, y);
            if (cell.Wert <= 0) continue;
            for (int i = x + 1; i < FeldXAnzahl; ++i) {
                TSpielFeld& other = Zelle(i, y);
                if (other.Wert == cell.Wert) cell.Doppelt = other.Doppelt = 1;
            }
            for (int j = y + 1; j < FeldYAnzahl; ++j) {
                TSpielFeld& other = Zelle(x, j);
                if (other.Wert == cell.Wert) cell.Doppelt = other.Doppelt = 1;
            }
        }
    }
}

bool InRegion(const TSpielFeld& cell) {
    return cell.Wert > 0 && cell.FarbeNr >= 1 && cell.FarbeNr <= kLastColour;
}

// The region test through check entries, pair by pair. Only needed when the list holds
// entries left over from elsewhere (they take part, as they always did) or a letter lies
// outside the alphabet; the game itself never gets here.
void RegionenUeberListe(TList<TBuchstabenCheck>& entries) {
    for (int colour = 1; colour <= kLastColour; ++colour) {
        for (int y = 0; y < FeldYAnzahl; ++y) {
            for (int x = 0; x < FeldXAnzahl; ++x) {
                const TSpielFeld& cell = Zelle(x, y);
                if (cell.Wert > 0 && cell.FarbeNr == colour) {
                    auto entry = TBuchstabenCheck::New();
                    entry->Wert = cell.Wert;
                    entry->FarbeNr = colour;
                    entry->FeldX = x;
                    entry->FeldY = y;
                }
            }
        }
    }
    for (const auto& s : entries) {
        const TBuchstabenCheck S = *s;
        for (const auto& ss : entries) {
            const bool otherCell = ss->FeldX != S.FeldX || ss->FeldY != S.FeldY;
            if (ss->FarbeNr == S.FarbeNr && otherCell && ss->Wert == S.Wert)
                Zelle(ss->FeldX, ss->FeldY).Doppelt = 1;
        }
    }
    ListeLeeren(entries);
}

// Marks every region letter that another cell of its region repeats. Counting per colour
// and letter gives the same marks as comparing every pair, without an entry per cell in
// every frame. False when a letter lies outside the alphabet.
bool RegionenGezaehlt() {
    int count[kLastColour + 1][kLetters + 1] = {};
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& cell = Zelle(x, y);
            if (!InRegion(cell)) continue;
            if (cell.Wert > kLetters) return false;
            ++count[cell.FarbeNr][cell.Wert];
        }
    }
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& cell = Zelle(x, y);
            if (InRegion(cell) && count[cell.FarbeNr][cell.Wert] > 1) cell.Doppelt = 1;
        }
    }
    return true;
}

}  // namespace

int CheckSudoku() {
    TList<TBuchstabenCheck>& entries = *NotNull(BuchstabenCheckListe);
    MarkierenLeeren();
    ZeilenUndSpalten();
    // The list is not cleared on entry: whatever stands in it takes part in the test.
    if (entries.Count() > 0 || !RegionenGezaehlt()) RegionenUeberListe(entries);
    return 0;
}

int CheckWin() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& cell = Zelle(x, y);
            if (cell.FarbeNr <= 0) continue;
            if (cell.Belegt == 0) return 0;
            if (cell.Doppelt == 1) return 0;
        }
    }
    return 1;
}
