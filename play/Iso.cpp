// Placeholder until this module lands.
#include "play/Iso.h"

int IsoScreenX(int, int) { return 0; }
int IsoScreenY(int, int) { return 0; }
int IsoX(int, int, int) { return 0; }
int IsoY(int, int, int, int) { return 0; }
bool FeldGueltig() { return false; }
void DrawCellFloor(const TSpielFeldArray&, int, int, int, int, int) {}
void SpielbrettSchritt() {}
