/*
 * Turns the board of the chosen block into a puzzle, in a fixed order: every letter is shifted by
 * one random offset and kept as the solution, the letters present are recorded, each colour region
 * loses some letters to loose tiles, and the letters left become tiles the intro flies back in.
 * Last, the tiles get column numbers and the tile row its place. The region thinning borrows
 * BuchstabenCheckListe and empties it after each colour.
 */
#include "play/ErstelleBuchstaben.h"

#include <algorithm>

#include "platform/Platform.h"
#include "startup/Globals.h"

namespace {

constexpr int kLetters = 26;
constexpr int kLastColour = 13;  // the same colour range as the region check

// A tile for a cell's letter; the letter index is the letter number minus 1.
void NeuerStein(int letter) {
    auto tile = TBuchstaben::New();
    tile->Wert = letter - 1;
    tile->Text = Mid(Buchstaben, letter, 1);
}

void Verschieben() {
    // One offset for the whole board keeps repeats where they were; e.g. with nr 10 the letter 20
    // becomes 30, minus 26 gives 4.
    const int nr = Rand(1, kLetters);
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& cell = Zelle(x, y);
            cell.MerkWert = 0;
            if (cell.Wert > 0) {
                cell.Wert += nr;
                if (cell.Wert > kLetters) cell.Wert -= kLetters;
                cell.Loesung = cell.Wert;
            }
        }
    }
}

void BuchstabenMerken() {
    // Indexed by letter number 1 to 26, so strBuchstaben lists the present letters in alphabet
    // order.
    bool used[kLetters + 1] = {};
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const int w = Zelle(x, y).Wert;
            if (w >= 1 && w <= kLetters) used[w] = true;
        }
    for (int i = 1; i <= kLetters; ++i)
        if (used[i]) strBuchstaben += Mid(Buchstaben, i, 1);
}

void RegionAusduennen(int colour) {
    TList<TBuchstabenCheck>& entries = *NotNull(BuchstabenCheckListe);
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& cell = Zelle(x, y);
            if (cell.Wert > 0 && cell.FarbeNr == colour) {
                // Every region cell starts as given; only the cells drawn below lose that mark.
                cell.Fest = 1;
                auto entry = TBuchstabenCheck::New();
                entry->Wert = cell.Wert;
                entry->FarbeNr = colour;
                entry->FeldX = x;
                entry->FeldY = y;
            }
        }
    }
    const int found = entries.Count();
    // With found 9 and MaxDelNr over FeldXAnzahl, 4 letters go.
    const int wanted = MaxDelNr <= FeldXAnzahl ? MaxDelNr : found / 2;  // else "50%"
    // Capped at the entries there, so the loop below always ends; an empty region draws nothing.
    const int toRemove = std::min(wanted, found);

    // Every draw covers the whole region, and a draw of an emptied cell is simply repeated,
    // so each removal is uniform over the letters still there.
    int DelNr = 0;
    while (DelNr < toRemove) {
        const int r = Rand(1, found);
        const TBuchstabenCheck& entry = *NotNull(entries.ValueAtIndex(r - 1));
        TSpielFeld& cell = Zelle(entry.FeldX, entry.FeldY);
        if (cell.Wert > 0) {
            NeuerStein(cell.Wert);
            cell.Fest = 0;
            cell.Wert = 0;
            cell.Belegt = 0;
            ++DelNr;
        }
    }
    ListeLeeren(entries);
}

void GegebeneSteine() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& cell = Zelle(x, y);
            if (cell.Wert > 0) {
                NeuerStein(cell.Wert);
                // MerkWert tells the intro which letter this cell waits for.
                cell.MerkWert = cell.Wert;
                cell.Wert = 0;  // the intro flies it back in
            }
        }
    }
}

// Columns follow the alphabet of the letters present, numbered from 1 without gaps.
int SpaltenNummerieren() {
    bool present[kLetters] = {};
    for (const auto& tile : *BuchstabenListe)
        if (tile->Wert >= 0 && tile->Wert < kLetters) present[tile->Wert] = true;
    int column[kLetters] = {};
    // With only C and F present, C gets column 1 and F column 2.
    int SpalteNr = 0;
    for (int i = 0; i < kLetters; ++i)
        if (present[i]) column[i] = ++SpalteNr;
    for (const auto& tile : *BuchstabenListe)
        if (tile->Wert >= 0 && tile->Wert < kLetters) tile->Spalte = column[tile->Wert];
    return SpalteNr;
}

}  // namespace

int ErstelleBuchstaben() {
    strBuchstaben = "";
    MaxSpalteNr = 0;
    ListeLeeren(*NotNull(BuchstabenListe));
    ListeLeeren(*NotNull(BuchstabenCheckListe));

    Verschieben();
    BuchstabenMerken();
    for (int Zaehler2 = 1; Zaehler2 <= kLastColour; ++Zaehler2) RegionAusduennen(Zaehler2);
    GegebeneSteine();

    MaxSpalteNr = SpaltenNummerieren();
    // Centres the columns, 80 pixels each, 100 to the left: width 1024 and 5 columns give 512 -
    // 100 - 200 = 212.
    const int x = GraphicsWidth() / 2 - 100 - (MaxSpalteNr * 80) / 2;
    BPosX = static_cast<float>(x);
    BPosY = 680.0f;
    return 0;
}
