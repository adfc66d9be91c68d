// Reads every board folder and board file under data/ and prints the dump.
#pragma once

#include <string>

// A board file past these sizes is turned away with a message on standard error, like
// one whose numbers lie outside their ranges: reading it would take memory and time
// without bound. The limits lie far beyond any board that fits the window.
inline constexpr int kMaxFeldSeite = 64;          // columns, and rows, of one block
inline constexpr int kMaxDataAnzahl = 10000;      // blocks of one file
inline constexpr long long kMaxZellen = 1000000;  // cells of one file, all blocks
// Cells of all files together: a file whose cells would take the files loaded before it
// past this is turned away the same way, and a later, smaller file that still fits loads.
// Without it a folder of tiny files, each asking for just under the limit of one file,
// could take all memory. It holds four files at that limit, over 200 times the cells of
// the bundled boards.
inline constexpr long long kMaxZellenGesamt = 4000000;

int DatenLaden();

struct TOrdnerData;
// The fill pass of one board folder: the names of the listing at `pfad` go into FileData,
// at most DateiAnzahl of them; fewer names shorten FileData and DateiAnzahl to them.
void DateienEintragen(TOrdnerData& ordner, const std::string& pfad);
