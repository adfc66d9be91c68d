#include "play/Flug.h"

#include "startup/Globals.h"

namespace {

// A tenth of the way per frame. The distance is stored before the move and the landing
// test reads the stored value, so a tile lands in the frame it starts within 0.1 pixel.
bool FliegeUndPruefe(TBuchstaben& S) {
    S.Dist_X = S.PosX - S.Start_X;
    S.PosX = S.PosX - S.Dist_X / 10.0f;
    S.Dist_Y = S.PosY - S.Start_Y;
    S.PosY = S.PosY - S.Dist_Y / 10.0f;
    return -0.1f <= S.Dist_X && S.Dist_X <= 0.1f && -0.1f <= S.Dist_Y && S.Dist_Y <= 0.1f;
}

}  // namespace

void FlugSchritt(TBuchstaben& S) {
    if (S.Move == 1) {
        if (FliegeUndPruefe(S)) {
            // Intro landing: the cell shows the letter as given.
            TSpielFeld& zelle = Zelle(S.FeldX, S.FeldY);
            zelle.Wert = S.Wert + 1;
            zelle.AlphaWert = 1.0f;
            zelle.Belegt = 1;
            zelle.Fest = 1;
            S.Move = 0;
        }
    }
    // A tile that has just landed above has Move 0 and is not moved twice.
    if (S.Move == 2) {
        if (FliegeUndPruefe(S)) {
            // Solving landing: filled by the game, not given.
            TSpielFeld& zelle = Zelle(S.FeldX, S.FeldY);
            zelle.Wert = S.Wert + 1;
            zelle.AlphaWert = 1.0f;
            zelle.Belegt = 3;
            zelle.Fest = 0;
            S.ImFeld = 1;
            S.Move = 0;
        }
    }
}
