// Games set up by hand for the game-screen tests: tiles, columns and given cells as the
// set-up leaves them, without its random choices.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/TestSupport.h"

// A tile lying in its column.
inline TBuchstabenPtr NeueKachel(int wert, int spalte) {
    auto tile = TBuchstaben::New();
    tile->Wert = wert;
    tile->Spalte = spalte;
    return tile;
}

// The played block as the set-up leaves it for the intro. In the mask, 'g' marks a given
// cell (emptied, its letter in MerkWert, a tile at the end of the list) and 'r' a removed
// one (emptied, a tile among the first); any other character leaves the cell as it is
// (filled) with no tile. Letters are the solution numbers; their columns follow the
// alphabet.
inline void IntroAufbau(const std::vector<std::string>& solutions,
                        const std::vector<std::string>& colours,
                        const std::vector<std::string>& mask) {
    MakePlayedBlock(solutions, colours);
    std::set<int> letters;
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x)
            if (mask[y][x] == 'g' || mask[y][x] == 'r') letters.insert(Zelle(x, y).Loesung);
    const std::vector<int> order(letters.begin(), letters.end());
    auto column = [&](int letter) {
        return static_cast<int>(std::find(order.begin(), order.end(), letter) - order.begin()) + 1;
    };
    strBuchstaben.clear();
    for (int letter : order) strBuchstaben += Buchstaben[letter - 1];
    MaxSpalteNr = static_cast<int>(order.size());
    for (char kind : {'r', 'g'}) {
        for (int y = 0; y < FeldYAnzahl; ++y) {
            for (int x = 0; x < FeldXAnzahl; ++x) {
                if (mask[y][x] != kind) continue;
                TSpielFeld& cell = Zelle(x, y);
                cell.Wert = 0;
                cell.Belegt = 0;
                cell.MerkWert = kind == 'g' ? cell.Loesung : 0;
                NeueKachel(cell.Loesung - 1, column(cell.Loesung));
            }
        }
    }
    Layout();
    AlleSteineEingeblendet = 0;
    SpielAktiv = 0;
    AlphaWert = 0.0f;
    AlphaStart = 0;
}

// The intro is over: play enabled, texts and counts faded in.
inline void Spielbereit() {
    AlleSteineEingeblendet = -1;
    SpielAktiv = 1;
    AlphaWert = 1.0199996f;
    AlphaStart = 0;
}

// Draws of a list whose image or font name ends with the suffix ("/buchstaben.png").
inline std::vector<DrawCall> DrawsNamed(const std::vector<DrawCall>& draws,
                                        const std::string& suffix) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : draws)
        if (call.name.size() >= suffix.size() &&
            call.name.compare(call.name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(call);
    return found;
}

inline std::vector<DrawCall> TextsOf(const std::vector<DrawCall>& draws) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : draws)
        if (call.kind == DrawCall::Text) found.push_back(call);
    return found;
}

inline int TilesInList() {
    return BuchstabenListe->Count();
}
