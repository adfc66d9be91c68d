// Every shared value of the game. Each global's start value stands in Globals.cpp, and
// its meaning is written once, here.
#pragma once

#include <string>

#include "boards/BoardTypes.h"
#include "platform/Platform.h"
#include "play/Tiles.h"

// ---- board data and board selection ----
extern std::unique_ptr<TList<TOrdnerData>> OrdnerDataList;  // one entry per board folder
extern int OrdnerAnzahl;                                    // number of board folders
extern int OrdnerNr;                                        // selected board folder, 1-based
extern int DateiAnzahl;                                     // files of the selected folder
extern int DateiNr;                                         // selected file of that folder, 1-based
extern int MaxDelNr;  // letters removed per region at the next start; above the
                      // column count means half of each region ("50%")

// ---- current board ----
extern TSpielFeldArray SpielFeld;  // the played file's own cells [block, column, row]
extern int FeldXAnzahl;            // columns; the loader's working value while it reads
extern int FeldYAnzahl;            // rows; likewise
extern int DataAnzahl;             // blocks of the current file; likewise
extern int DataNr;                 // block being played, 1-based
extern int MapXPos;                // screen x of the board origin
extern int MapYPos;                // screen y of the board origin

// ---- letters and tiles ----
extern const std::string Buchstaben;  // letter number n is its n-th character
extern std::string strBuchstaben;     // letters of the current puzzle, alphabetical
extern int MaxSpalteNr;               // number of letter columns
extern float BPosX;                   // x origin of the letter columns
extern float BPosY;                   // y of the lowest tile of every column
extern std::unique_ptr<TList<TBuchstaben>> BuchstabenListe;            // every tile
extern std::unique_ptr<TList<TBuchstabenCheck>> BuchstabenCheckListe;  // scratch, empty
                                                                       // between uses

// ---- game state ----
extern int SpielAktiv;              // 1 while the player may play
extern int AlleSteineEingeblendet;  // intro: 0 waiting, 1 columns, 2 letters, -1 done
extern float AlphaWert;             // alpha of the top texts and the column counts
extern int AlphaStart;              // 1 while the intro's closing fade runs
extern int AlphaTimer;              // stamp of the last timed step of intro and solving
extern int SudokuPruefen;           // 1 while duplicates show dimmed
extern int SudokuLoesen;            // automatic solving: 0 idle, then 1, 2, 3

// ---- dragging ----
extern int AnMaus;      // 1 while a tile hangs at the mouse
extern int Move;        // glide of the released tile: 0 none, 1 to its column, 2 to a cell
extern int BWert;       // letter index of the held or gliding tile
extern float BtmpPosX;  // grab offset while held, then x of the gliding tile
extern float BtmpPosY;  // the same for y
extern float FeldX;     // board column under the mouse this frame
extern float FeldY;     // board row under the mouse this frame
extern float Start_X;   // x target of the glide
extern float Start_Y;   // y target of the glide
extern float Dist_X;    // remaining x distance of the glide
extern float Dist_Y;    // remaining y distance of the glide
extern int tmpFeldX;    // column of the cell the dropped tile goes to
extern int tmpFeldY;    // row of that cell

// ---- widgets and screens ----
extern int ButtonAktiv;                  // id of the button being pressed; 0 none
extern int MessageBoxAnzeigen;           // 0 none, 1 "Glückwunsch!", 2 "Hinweis!"
extern int MessageBoxTimer;              // stamp of the box's last fade step
extern int MessageBoxTimerAktiv;         // 1 fading in, 0 shown, 2 fading out
extern float MessageBoxAlphaBlendValue;  // alpha of the whole box
extern int Start;                        // the screens run while it is 1

// Which screen runs. A switch only sets it; the running screen's loop ends and the
// screen driver enters the other one, so switching never nests calls.
enum class Screen { Menu, Game };
extern Screen AktiverScreen;

// ---- assets, loaded once at start-up ----
extern TImageFont Schrift01, Schrift02, Schrift1, Schrift2, Schrift22, Schrift3, Schrift4, Schrift5,
    Schrift6;
extern TSound click_sound;
extern TImage button001_bmp, button002_bmp, button003_bmp, button004_bmp, button005_bmp,
    button006_bmp;
extern TImage buchstaben_png, buchstaben2_png, tiles_bmp, tiles2_bmp, maus_bmp;
extern TImage background_png, background2_bmp, background3_bmp;
extern TImage MessageBox_PNG, MessageBoxButton2_PNG;

// Puts every global back to its start value (tests; the program starts with them).
void ResetGlobals();

// The cell (x, y) of the played block, SpielFeld[DataNr - 1, x, y].
TSpielFeld& Zelle(int x, int y);
