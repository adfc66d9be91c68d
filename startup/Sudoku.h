// The program's start-up: window, assets, globals, boards, then the main menu.
#pragma once

// Everything up to and including reading the boards; the screens are not entered.
void SudokuStartup();

int Sudoku();
