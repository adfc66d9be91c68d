// A player of whole games against the recording fake: frames of whichever screen runs,
// with the mouse set before each, on the bundled boards of the run folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/FakeDevice.h"
#include "startup/Globals.h"

// Fresh globals, assets and the bundled boards (their dump kept off the test output);
// with `ownBoard`, one more after them as a player would add it: boardgen::kOwnBoard,
// 12 x 12, larger than the window holds.
FakeDevice& StartWithBundledBoards(bool ownBoard = false);

class GamePlayer {
  public:
    explicit GamePlayer(FakeDevice& fake) : fake_(fake) {}

    // One frame of the running screen with the mouse as given.
    void Frame(int x, int y, bool down);
    void Frames(int count, int x, int y, bool down);
    // The draws of one frame, mouse resting at (x, y).
    std::vector<DrawCall> LookAt(int x, int y);
    void Click(int x, int y);
    // Press, move there in steps holding the button, release, wait for the glide.
    void Drag(int x0, int y0, int x1, int y1, int steps = 6);

    // ---- menu ----
    // Steps with "<<"/">>" and "<"/">" to the board and the file with these numbers.
    void Choose(int ordnerNr, int dateiNr);
    void StartGame();

    // ---- game ----
    // Runs frames until play is enabled; false when the intro did not end in time.
    bool WaitForPlay();
    // Drags the top tile of the letter's column onto cell (x, y).
    void PlaceFromColumn(int wert, int x, int y);
    // Drags the tile the player placed on (x, y) to the screen point.
    void MoveFromBoard(int x, int y, int tx, int ty);
    // Every empty puzzle cell gets its solution letter, in scan order.
    void FillWithSolution();
    void ClickHauptmenue();
    void ClickPruefen();
    void ClickLoesen();
    // Waits for the box to show, clicks its "OK" and runs frames until the screen changes.
    bool CloseBox();

    std::pair<int, int> OkPoint() const;

  private:
    FakeDevice& fake_;
};

// The folder entry with the number, or none.
TOrdnerDataPtr Ordner(int ordnerNr);
