// The contact sheet: every asset, raw and as the game draws it.
#include <algorithm>
#include <string>
#include <vector>

#include "Draw.h"
#include "Scenes.h"
#include "play/Iso.h"
#include "startup/Globals.h"

namespace {

enum class Look { Normal, Dimmed, Hover, HoverDimmed };

// A letter on a cell as the board step draws it, 3 px above the floor tile.
void LetterOnCell(int x, int y, int frame, bool given, Look look) {
    const bool hover = look == Look::Hover || look == Look::HoverDimmed;
    const bool dimmed = look == Look::Dimmed || look == Look::HoverDimmed;
    // Hover alone lifts the tint from 200 to 255, while alpha comes from both flags: Normal 0.8,
    // Dimmed 0.3, Hover 1.0, HoverDimmed 0.5.
    SetColor(hover ? 255 : 200, hover ? 255 : 200, hover ? 255 : 200);
    SetAlpha(hover ? (dimmed ? 0.5f : 1.0f) : (dimmed ? 0.3f : 0.8f));
    // A given letter uses buchstaben2 only while it is not hovered, so a hovered given letter
    // shows in the plain buchstaben image.
    DrawImage(given && !hover ? buchstaben2_png : buchstaben_png,
              static_cast<float>(IsoScreenX(x, y)), static_cast<float>(IsoScreenY(x, y) - 3),
              frame);
    SetAlpha(1.0f);
}

// A 5 x 5 board with holes, so that every wall frame shows, inner corners included.
void MiniBoard(int originX, int originY) {
    // Read as kColours[y][x], so each inner list is one row; the 0 entries are the holes, and no
    // letter in the table below sits on one.
    static const int kColours[5][5] = {
        {1, 1, 8, 8, 8}, {1, 0, 8, 0, 8}, {5, 5, 0, 11, 11}, {5, 3, 3, 11, 0}, {5, 3, 3, 11, 11}};
    TSpielFeldArray cells(1, 5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Cell values stay 0, because the letters shown come from the table below; only the
            // colour number is taken from kColours.
            cells(0, x, y) = TSpielFeld::NewStein(0);
            cells(0, x, y)->FarbeNr = kColours[y][x];
        }
    }
    // The map origin globals are moved to this board's origin for the draws and restored at the
    // end, so later drawing sees their old values.
    const int savedX = MapXPos, savedY = MapYPos;
    MapXPos = originX;
    MapYPos = originY;
    struct Letter {
        int x, y, frame;
        bool given;
        Look look;
    };
    // The fields are x, y, frame, given and look. The table uses every Look and both images, and
    // frame 25 is the last of the 26 letter frames.
    const Letter letters[] = {
        {0, 0, 0, true, Look::Normal},  {1, 0, 1, false, Look::Normal},
        {2, 0, 2, true, Look::Normal},  {4, 1, 3, false, Look::Hover},
        {0, 2, 4, false, Look::Dimmed}, {3, 2, 4, true, Look::Dimmed},
        {1, 3, 6, false, Look::Normal}, {2, 4, 7, false, Look::HoverDimmed},
        {4, 4, 8, true, Look::Normal},  {3, 3, 25, false, Look::Normal},
    };
    // Each cell's letter is drawn right after its floor and before the next cell, row by row, so
    // later cells paint over earlier ones where they overlap.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            DrawCellFloor(cells, 0, 5, 5, x, y);
            for (const Letter& l : letters)
                if (l.x == x && l.y == y) LetterOnCell(x, y, l.frame, l.given, l.look);
        }
    }
    MapXPos = savedX;
    MapYPos = savedY;
}

// A column of letter tiles, 7 px apart, its top tile hovered, and its count below.
void Stack(float x, float bottomY, int frame, int height, bool hoverTop) {
    // Tile k sits 7 k px above bottomY, so a height of 5 puts tiles at bottomY, -7, -14, -21 and
    // -28, with the last one on top.
    for (int k = 0; k < height; ++k) {
        SetColor(200, 200, 200);
        SetAlpha(0.8f);
        DrawImage(buchstaben_png, x, bottomY - 7.0f * k, frame);
    }
    // The hovered look redraws the top tile at full tint and alpha over its dimmed copy rather
    // than replacing it.
    if (hoverTop) {
        SetColor(255, 255, 255);
        SetAlpha(1.0f);
        DrawImage(buchstaben_png, x, bottomY - 7.0f * (height - 1), frame);
    }
    // Alpha goes back to 1 so the count is opaque; the count sits 52 px right of the bottom tile
    // and 54 px below it.
    SetColor(200, 200, 200);
    SetAlpha(1.0f);
    SetImageFont(Schrift2);
    DrawText(std::to_string(height), x + 52, bottomY + 54);
}

void FontLines(int y) {
    const std::string sample =
        "Glückwunsch! Prüfen Lösen Hauptmenü  Spielbrett auswahl  A B C D E F G H I";
    struct Line {
        const char* name;
        const TImageFont* font;
    };
    const Line lines[] = {
        {"Schrift01  Glimstick 30 bold", &Schrift01}, {"Schrift02  Glimstick 40 bold", &Schrift02},
        {"Schrift1  Comic Sans MS 12", &Schrift1},    {"Schrift22  Comic Sans MS 13", &Schrift22},
        {"Schrift2  Comic Sans MS 14", &Schrift2},    {"Schrift5  Comic Sans MS 16", &Schrift5},
        {"Schrift3  Comic Sans MS 18", &Schrift3},    {"Schrift4  Alpha Echo 24", &Schrift4},
        {"Schrift6  Alpha Echo 24", &Schrift6},
    };
    for (const Line& line : lines) {
        // Label switches to the built-in font, so each line's own font has to be set after it.
        Label(line.name, 10, static_cast<float>(y + 6));
        SetImageFont(*line.font);
        SetColor(200, 200, 200);
        DrawText(sample, 330, static_cast<float>(y));
        // The step is the sample's height in that font plus 10, so larger fonts get taller lines.
        y += TextHeight(sample) + 10;
    }
}

}  // namespace

void ContactSheet() {
    SetClsColor(84, 88, 96);
    Cls();
    // Alpha blending stays on for the whole sheet, and the tinted, half-transparent draws below
    // rely on it.
    SetBlend(ALPHABLEND);

    // ---- the raw images, as the files hold them ----
    Label("tiles.bmp, frames 0-12 (raw)", 10, 8);
    // Thirteen frames 123 px apart: frame 12 starts at x 1486, before the tiles2 block at 1640.
    for (int i = 0; i < 13; ++i) {
        SetColor(255, 255, 255);
        DrawImage(tiles_bmp, 10.0f + i * 123, 28, i);
        Label(std::to_string(i), 10.0f + i * 123 + 54, 90);
    }
    Label("tiles2.bmp, frames 0-3 (raw)", 1640, 8);
    for (int i = 0; i < 4; ++i) {
        SetColor(255, 255, 255);
        DrawImage(tiles2_bmp, 1640.0f + i * 123, 28, i);
        Label(std::to_string(i), 1640.0f + i * 123 + 54, 100);
    }
    Label("buchstaben.png, frames 0-25 (raw)", 10, 122);
    Label("buchstaben2.png, frames 0-25 (raw)", 10, 210);
    // Both letter sets share one 118 px grid, so each buchstaben2 frame lies straight below the
    // same buchstaben frame; frame 25 starts at x 2960.
    for (int i = 0; i < 26; ++i) {
        SetColor(255, 255, 255);
        DrawImage(buchstaben_png, 10.0f + i * 118, 140, i);
        DrawImage(buchstaben2_png, 10.0f + i * 118, 228, i);
    }
    const std::vector<std::pair<std::string, const TImage*>> singles = {
        {"button001", &button001_bmp},
        {"button002", &button002_bmp},
        {"button003", &button003_bmp},
        {"button004", &button004_bmp},
        {"button005", &button005_bmp},
        {"button006", &button006_bmp},
        {"maus", &maus_bmp},
        {"messagebox_button2", &MessageBoxButton2_PNG},
        {"messagebox", &MessageBox_PNG}};
    float x = 10;
    for (const auto& [name, image] : singles) {
        const int w = ImageWidth(*image), h = ImageHeight(*image);
        const std::string label = name + " " + std::to_string(w) + "x" + std::to_string(h);
        Label(label, x, 300);
        SetColor(255, 255, 255);
        DrawImage(*image, x, 320, 0);
        // Each image advances x by the wider of itself and its label, plus a 24 px gap; a 100 px
        // image with a 140 px label moves x by 164.
        x += static_cast<float>(std::max(w, TextWidth(label)) + 24);
    }
    // The buttons with their captions, in both tints, over plain grey.
    Label("buttons as drawn (tint 150 / 190, alpha 0.7)", 10, 540);
    ButtonLook(button002_bmp, 10, 560, 150, "<<", Schrift2);
    ButtonLook(button006_bmp, 60, 560, 190, ">>", Schrift2);
    ButtonLook(button003_bmp, 110, 560, 150, "Spiel Beenden", Schrift22);
    ButtonLook(button003_bmp, 250, 560, 190, "Hauptmenü", Schrift22);
    ButtonLook(button004_bmp, 390, 560, 150, "Feld nicht Prüfen", Schrift22);
    // Only this button is shown pressed, beside the same image unpressed.
    ButtonLook(button004_bmp, 524, 560, 190, "Sudoku Lösen", Schrift22, true);
    ButtonLook(button005_bmp, 660, 560, 150, "Spiel Starten", Schrift22);

    FontLines(620);

    // ---- in context: the game's backdrop, the menu's backdrop, the bare background ----
    const int y0 = kContactHeight - 768 - 12;
    // y0 = 1800 - 768 - 12 = 1020. The three 768-high panels at x 0, 1024 and 2048 end 12 px above
    // the sheet's bottom.
    GameBackdrop(0, static_cast<float>(y0));
    MenuBackdrop(1024, static_cast<float>(y0));
    SetAlpha(1.0f);
    SetColor(200, 200, 200);
    DrawImage(background_png, 2048, static_cast<float>(y0), 0);
    Label("game screen: background.png + background2.bmp at 0.6", 10, static_cast<float>(y0 + 4));
    Label("menu: background.png + background3.bmp at 0.7", 1034, static_cast<float>(y0 + 4));
    Label("background.png alone, tint 200", 2058, static_cast<float>(y0 + 4));

    // Floors at tint 200 and alpha 0.5, as the board draws them.
    for (int i = 0; i < 13; ++i) {
        // Seven floors per row: i = 9 lands in column 2 of row 1, at fx 270 and fy y0 + 98.
        const float fx = 20.0f + (i % 7) * 125, fy = static_cast<float>(y0 + 28 + (i / 7) * 70);
        SetColor(200, 200, 200);
        SetAlpha(0.5f);
        DrawImage(tiles_bmp, fx, fy, i);
        Label(std::to_string(i), fx + 54, fy + 22);
    }
    MiniBoard(270, y0 + 180);
    Stack(640, static_cast<float>(y0 + 430), 4, 5, true);
    Stack(720, static_cast<float>(y0 + 430), 11, 3, false);
    Stack(800, static_cast<float>(y0 + 430), 22, 1, false);
    ButtonLook(button003_bmp, 6, y0 + 630, 150, "Hauptmenü", Schrift22);
    ButtonLook(button004_bmp, 894, y0 + 612, 150, "Feld nicht Prüfen", Schrift22);
    ButtonLook(button004_bmp, 894, y0 + 642, 190, "Sudoku Lösen", Schrift22);
    MessageBoxLook(620, y0 + 620, "Glückwunsch!", "Du hast das Sudokufeld erfolgreich gelöst.",
                   "Klicke auf OK um fortzufahren.");
    SetAlpha(1.0f);
    SetColor(200, 200, 200);
    DrawImage(maus_bmp, 700, static_cast<float>(y0 + 400), 0);

    // The menu's title, labels and buttons over its backdrop.
    SetColor(200, 200, 200);
    SetImageFont(Schrift6);
    // 1024 + 512 is the middle of the second 1024 px panel, the menu one.
    CentredText("Spielbrett auswahl", 1024 + 512, y0 + 56);
    SetImageFont(Schrift3);
    CentredText("Spielbrett(4 Klassisch 9x9) 4 von 5", 1024 + 512, y0 + 652);
    CentredText("Spielblock 1 von 3", 1024 + 512, y0 + 692);
    CentredText("Spielsteine pro Block löschen: 2", 1024 + 512, y0 + 732);
    ButtonLook(button002_bmp, 1024 + 330, y0 + 650, 150, "<<", Schrift2);
    ButtonLook(button006_bmp, 1024 + 654, y0 + 650, 190, ">>", Schrift2);
    ButtonLook(button003_bmp, 1024 + 6, y0 + 660, 150, "Spiel Beenden", Schrift22);
    ButtonLook(button005_bmp, 1024 + 894, y0 + 660, 190, "Spiel Starten", Schrift22);
    SetImageFont(Schrift4);
    SetColor(200, 200, 200);
    CentredText("A B C D E F G H I", 1024 + 512, y0 + 120);

    Flip(-1);
}
