// Reads every board folder and board file under data/ and prints the dump.
#pragma once

// A board file past these sizes is turned away with a message on standard error, like
// one whose numbers lie outside their ranges: reading it would take memory and time
// without bound, and no such board fits the window.
inline constexpr int kMaxFeldSeite = 64;          // columns, and rows, of one block
inline constexpr int kMaxDataAnzahl = 10000;      // blocks of one file
inline constexpr long long kMaxZellen = 1000000;  // cells of one file, all blocks

int DatenLaden();
