/*
 * Loads every font, the click sound and every image into their globals; the three loaders only
 * write globals and share nothing else. The images are read after the mask color is set, the fonts
 * and the sound before it.
 */
#include "startup/Assets.h"

#include "startup/Globals.h"

void LoadFonts() {
    Schrift01 = LoadImageFont("fonts/Glimstick.ttf", 30, BOLDFONT);
    Schrift02 = LoadImageFont("fonts/Glimstick.ttf", 40, BOLDFONT);
    Schrift1 = LoadImageFont("fonts/Comic Sans MS.ttf", 12, SMOOTHFONT);
    Schrift2 = LoadImageFont("fonts/Comic Sans MS.ttf", 14, SMOOTHFONT);
    Schrift22 = LoadImageFont("fonts/Comic Sans MS.ttf", 13, SMOOTHFONT);
    Schrift3 = LoadImageFont("fonts/Comic Sans MS.ttf", 18, SMOOTHFONT);
    Schrift4 = LoadImageFont("fonts/Alpha Echo.ttf", 24, SMOOTHFONT);
    Schrift5 = LoadImageFont("fonts/Comic Sans MS.ttf", 16, SMOOTHFONT);
    Schrift6 = LoadImageFont("fonts/Alpha Echo.ttf", 24, SMOOTHFONT);
}

void LoadSounds() {
    click_sound = LoadSound("Sounds/click.wav", 0);
}

void LoadImages() {
    button001_bmp = LoadImage("img/button001.bmp", -1);
    button002_bmp = LoadImage("img/button002.bmp", -1);
    button003_bmp = LoadImage("img/button003.bmp", -1);
    button004_bmp = LoadImage("img/button004.bmp", -1);
    button005_bmp = LoadImage("img/button005.bmp", -1);
    button006_bmp = LoadImage("img/button006.bmp", -1);
    // Frame n of buchstaben_png is the tile of letter number n: the column, drag and glide steps
    // draw it with a tile's Wert or with BWert, so the frames must follow the order of Buchstaben.
    buchstaben_png = LoadAnimImage("img/buchstaben.png", 117, 59, 0, 26, -1);
    buchstaben2_png = LoadAnimImage("img/buchstaben2.png", 117, 59, 0, 26, -1);
    // The frames of tiles_bmp are picked by a cell's FarbeNr, as the drag step does when it
    // highlights the target cell.
    tiles_bmp = LoadAnimImage("img/tiles.bmp", 117, 59, 0, 13, -1);
    tiles2_bmp = LoadAnimImage("img/tiles2.bmp", 117, 70, 0, 4, -1);
    maus_bmp = LoadImage("img/maus.bmp", -1);
    background_png = LoadImage("img/background.png", -1);
    background2_bmp = LoadImage("img/background2.bmp", -1);
    background3_bmp = LoadImage("img/background3.bmp", -1);
    MessageBox_PNG = LoadImage("img/messagebox.png", -1);
    MessageBoxButton2_PNG = LoadImage("img/messagebox_button2.png", -1);
}
