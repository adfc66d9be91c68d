// Letter tiles and the scratch entries of the checks; each new object appends itself to
// its global list.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

struct TBuchstaben {
    int Wert = 0;
    int ImFeld = 0;
    float PosX = 0.0f;
    float PosY = 0.0f;
    int Move = 0;
    float Start_X = 0.0f;
    float Start_Y = 0.0f;
    float Dist_X = 0.0f;
    float Dist_Y = 0.0f;
    int FeldX = 0;
    int FeldY = 0;
    int Spalte = 0;
    int Belegt = 0;
    int AnMaus = 0;
    int Merk = 0;
    int Ausblenden = 0;
    float AlphaWert = 0.0f;
    int AlphaStart = 0;
    int MouseOver = 0;
    float tmpPosX = 0.0f;
    float tmpPosY = 0.0f;
    int FarbeNr = 0;
    std::string Text;
    float AlphaWert2 = 0.0f;

    // A new tile at the end of BuchstabenListe.
    static std::shared_ptr<TBuchstaben> New();
};
using TBuchstabenPtr = std::shared_ptr<TBuchstaben>;

struct TBuchstabenCheck {
    int Wert = 0;
    int FarbeNr = 0;
    int FeldX = 0;
    int FeldY = 0;

    // A new entry at the end of BuchstabenCheckListe.
    static std::shared_ptr<TBuchstabenCheck> New();
};
using TBuchstabenCheckPtr = std::shared_ptr<TBuchstabenCheck>;

// Empties a list by removing each member during its walk.
template <class T>
void ListeLeeren(TList<T>& list) {
    for (const auto& member : list) ListRemove(list, member);
}
