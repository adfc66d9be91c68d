// Shared ground for the game tests: a fresh fake device, the globals at their start
// values, the lists and the real assets of the run folder (tests run there).
#pragma once

#include <string>
#include <vector>

#include "platform/FakeDevice.h"
#include "startup/Globals.h"

// Fake device, start values, the three empty lists, fonts, sound and images loaded.
FakeDevice& StartGameTest();

// Makes a one-block file of X x Y cells from rows of solution numbers and colour
// numbers (each a string of one character per cell: '0'-'9', then 'A'.. for 10..), and
// makes it the played block: SpielFeld, FeldXAnzahl, FeldYAnzahl, DataAnzahl 1, DataNr 1.
// Cells are as the loader leaves them (Wert = Loesung = number, Belegt 1).
TSpielFeldArray MakePlayedBlock(const std::vector<std::string>& solutions,
                                const std::vector<std::string>& colours);

// Board origin and column origin as the menu and the set-up compute them, for the
// current FeldXAnzahl, FeldYAnzahl and MaxSpalteNr.
void Layout();

// A valid 9 x 9 solution with 3 x 3 boxes as regions 1..9, and a 4 x 4 one with 2 x 2 boxes.
extern const std::vector<std::string> kSolution9, kRegions9, kSolution4, kRegions4;
