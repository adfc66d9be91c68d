#pragma once

// Marks every letter that repeats in its row, column or region (Doppelt).
int CheckSudoku();
// 1 when every puzzle cell is filled and none is marked.
int CheckWin();
