/*
 * Drives the game in tests through a FakeDevice. Each Frame sets the fake mouse, then runs one
 * frame of whichever screen AktiverScreen names, so the menu and the game advance only when the
 * test asks. Presses, drags, menu choices and box closing are all built from single frames. Menu
 * buttons are found from the draw calls that a kept frame recorded. StartWithBundledBoards comes
 * first, because it makes the fake and reads the boards.
 */
#include "tests/GamePlayer.h"

#include <gtest/gtest.h>

#include "boards/DatenLaden.h"
#include "menu/HauptMenu.h"
#include "play/HauptSpiel.h"
#include "tests/PlayByHand.h"
#include "tests/TestSupport.h"
#include "tools/boardgen/BoardFile.h"

FakeDevice& StartWithBundledBoards(bool ownBoard) {
    FakeDevice& fake = StartGameTest();
    // The loader's console output is captured and thrown away.
    testing::internal::CaptureStdout();
    if (ownBoard)
        boardgen::ReadWithOwnBoard(DatenLaden);
    else
        DatenLaden();
    testing::internal::GetCapturedStdout();
    return fake;
}

// Returns nullptr when no folder has that number.
TOrdnerDataPtr Ordner(int ordnerNr) {
    for (const auto& o : *OrdnerDataList)
        if (o->OrdnerNr == ordnerNr) return o;
    return nullptr;
}

void GamePlayer::Frame(int x, int y, bool down) {
    fake_.Mouse(x, y, down);
    if (AktiverScreen == Screen::Menu) {
        HauptMenuFrame();
    } else {
        HauptSpielFrame();
    }
}

void GamePlayer::Frames(int count, int x, int y, bool down) {
    for (int i = 0; i < count; ++i) Frame(x, y, down);
}

// Runs one frame with the button up and returns that frame's draw calls, or an empty list if the
// frame presented nothing. keepFrames is forced on for this frame only and then restored, and the
// kept frames are cleared so they don't pile up.
std::vector<DrawCall> GamePlayer::LookAt(int x, int y) {
    const bool keep = fake_.keepFrames;
    fake_.keepFrames = true;
    const int presents = fake_.presents;
    Frame(x, y, false);
    std::vector<DrawCall> draws;
    if (fake_.presents > presents) draws = fake_.frames.back();
    fake_.frames.clear();
    fake_.keepFrames = keep;
    return draws;
}

void GamePlayer::Click(int x, int y) {
    Frame(x, y, true);
    Frame(x, y, false);
}

// The intermediate points are interpolated in integers: from (0, 0) to (100, 50) in 3 steps the
// mouse visits (33, 16), (66, 33) and (100, 50). After the release, up to 200 more frames let the
// glide (Move) finish, stopping early if the game screen was left.
void GamePlayer::Drag(int x0, int y0, int x1, int y1, int steps) {
    Frame(x0, y0, true);
    for (int i = 1; i <= steps; ++i)
        Frame(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, true);
    Frame(x1, y1, false);
    for (int i = 0; i < 200 && Move != 0 && AktiverScreen == Screen::Game; ++i)
        Frame(x1, y1, false);
}

namespace {

// Where the menu drew the n-th copy of a button image, mouse away from every button.
std::pair<int, int> MenuButton(const std::vector<DrawCall>& draws, const std::string& image,
                               int n) {
    // Matches on the end of the drawn image's name, so any path before the file name is ignored. n
    // counts from 0 in draw order.
    int seen = 0;
    for (const DrawCall& d : draws) {
        if (d.kind != DrawCall::Image || d.name.size() < image.size() ||
            d.name.compare(d.name.size() - image.size(), image.size(), image) != 0)
            continue;
        if (seen++ == n) return {static_cast<int>(d.x), static_cast<int>(d.y)};
    }
    // ADD_FAILURE lets the test go on, and the caller then clicks near (0, 0).
    ADD_FAILURE() << "no " << image << " #" << n << " in the menu";
    return {0, 0};
}

}  // namespace

// Each pass looks at the menu with the mouse away on (5, 5), clicks 10 pixels inside the matching
// arrow, and checks the selection again. 100 passes bound a selection that never arrives.
void GamePlayer::Choose(int ordnerNr, int dateiNr) {
    // The removal ">" comes first, then ">>", then the file ">"; "<"s likewise.
    for (int guard = 0; OrdnerNr != ordnerNr && guard < 100; ++guard) {
        const auto draws = LookAt(5, 5);
        const bool forward = OrdnerNr < ordnerNr;
        const auto [x, y] = MenuButton(draws, forward ? "button006.bmp" : "button002.bmp", 1);
        Click(x + 10, y + 10);
    }
    for (int guard = 0; DateiNr != dateiNr && guard < 100; ++guard) {
        const auto draws = LookAt(5, 5);
        const bool forward = DateiNr < dateiNr;
        const auto [x, y] = MenuButton(draws, forward ? "button006.bmp" : "button002.bmp", 2);
        Click(x + 10, y + 10);
    }
    Frame(5, 5, false);
}

void GamePlayer::StartGame() {
    Click(ImageMiddleX(button005_bmp, 894), ImageMiddleY(button005_bmp, 660));
}

// Runs up to 5000 idle frames until play is open (SpielAktiv 1) and the intro has ended
// (AlleSteineEingeblendet -1). Returns false when the limit is reached or the game screen is not
// running.
bool GamePlayer::WaitForPlay() {
    for (int i = 0; i < 5000 && AktiverScreen == Screen::Game; ++i) {
        if (SpielAktiv == 1 && AlleSteineEingeblendet == -1) return true;
        Frame(5, 5, false);
    }
    return false;
}

void GamePlayer::PlaceFromColumn(int wert, int x, int y) {
    // A negative x stands for a column with no free point.
    const auto [px, py] = TopTilePoint(wert);
    ASSERT_GE(px, 0) << "no free point on the column of " << wert;
    Drag(px, py, CellMouseX(x, y), CellMouseY(x, y));
}

// If several placed tiles name that cell, the last one in list order is taken. The press lands 59,
// 29 inside the tile's image, and that frame alone must make the tile the one MerkStein returns.
void GamePlayer::MoveFromBoard(int x, int y, int tx, int ty) {
    TBuchstabenPtr tile;
    for (const auto& t : *BuchstabenListe)
        if (t->Belegt == 2 && t->FeldX == x && t->FeldY == y) tile = t;
    ASSERT_TRUE(tile) << "no placed tile on " << x << "," << y;
    const int px = static_cast<int>(tile->PosX) + 59, py = static_cast<int>(tile->PosY) + 29;
    Frame(px, py, true);
    ASSERT_EQ(MerkStein(), tile) << "a neighbour's tile was taken";
    Drag(px, py, tx, ty);  // its press is the held button: no second pick-up
}

// Loesung holds the letter number plus one, the same offset a cell's Wert uses, so Loesung 1
// places letter 0 (A).
void GamePlayer::FillWithSolution() {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& c = Zelle(x, y);
            if (c.FarbeNr > 0 && c.Wert == 0) PlaceFromColumn(c.Loesung - 1, x, y);
        }
    }
}

void GamePlayer::ClickHauptmenue() {
    Click(ImageMiddleX(button003_bmp, 6), ImageMiddleY(button003_bmp, 630));
}
void GamePlayer::ClickPruefen() {
    Click(ImageMiddleX(button004_bmp, 894), 612 + 4);
}
void GamePlayer::ClickLoesen() {
    Click(ImageMiddleX(button004_bmp, 894), 642 + ImageHeight(button004_bmp) - 4);
}

// The OK image is centred on the screen and moved 48 pixels down; the point lies 54, 14 inside its
// top-left corner.
std::pair<int, int> GamePlayer::OkPoint() const {
    const int bx = GraphicsWidth() / 2 - ImageWidth(MessageBoxButton2_PNG) / 2;
    const int by = GraphicsHeight() / 2 - ImageHeight(MessageBoxButton2_PNG) / 2 + 48;
    return {bx + 54, by + 14};
}

// Returns true only if, within 100 frames after the click, the game has handed over to the menu.
bool GamePlayer::CloseBox() {
    Frames(40, 5, 5, false);  // fade-in, about one step every second frame
    const auto [x, y] = OkPoint();
    Click(x, y);
    for (int i = 0; i < 100 && AktiverScreen == Screen::Game; ++i) Frame(x, y, false);
    return AktiverScreen == Screen::Menu;
}
