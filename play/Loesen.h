#pragma once

// Game-screen step of automatic solving (SudokuLoesen 1, 2, 3).
void LoesenSchritt();
