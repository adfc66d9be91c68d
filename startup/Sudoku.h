// The program's start-up: window, assets, globals, boards, then the main menu.
#pragma once

int Sudoku();
