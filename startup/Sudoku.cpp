#include "startup/Sudoku.h"

#include <memory>

#include "boards/DatenLaden.h"
#include "startup/Assets.h"
#include "startup/Globals.h"
#include "startup/Screens.h"

void SudokuStartup() {
    // The caption first: the window takes it when it opens.
    ApplicationTitle("Sudoku Betaversion 1.0");
    Graphics(1024, 768, 0, 60, 0);
    HideMouse();
    SeedRnd(MillisecondClock());

    LoadFonts();
    LoadSounds();

    // Before the first image, so every image is masked with it.
    SetMaskColor(255, 0, 255);
    LoadImages();

    BuchstabenCheckListe = std::make_unique<TList<TBuchstabenCheck>>();
    BuchstabenListe = std::make_unique<TList<TBuchstaben>>();
    OrdnerDataList = std::make_unique<TList<TOrdnerData>>();

    AlphaTimer = MillisecondClock();
    MessageBoxTimer = MillisecondClock();

    SetBlend(ALPHABLEND);

    DatenLaden();
}

int Sudoku() {
    SudokuStartup();
    RunScreens();
    return 0;
}
