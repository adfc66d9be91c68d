// The mock game screen, and the real menu and game screens driven by scripted mouse
// events.
#include "Scenes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Draw.h"
#include "menu/HauptMenu.h"
#include "platform/SdlDevice.h"
#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "startup/Globals.h"
#include "startup/Sudoku.h"
#include "tools/boardgen/BoardFile.h"

namespace fs = std::filesystem;

namespace {

// Collects the number right after each '[' as read by atoi, so "[3][12]" gives {3, 12} and a line
// without '[' gives an empty list.
std::vector<int> Values(const std::string& line) {
    std::vector<int> values;
    for (std::size_t pos = line.find('['); pos != std::string::npos; pos = line.find('[', pos + 1))
        values.push_back(std::atoi(line.c_str() + pos + 1));
    return values;
}

// The start-up, then the board chosen in the menu.
void Starten(int board) {
    if (board != kOwnBoard) {
        SudokuStartup();
        OrdnerNr = board;
        return;
    }
    // The own board is added during start-up. Its number is then looked up among the loaded
    // folders; the last match wins, and OrdnerNr stays as it was if none matches.
    boardgen::ReadWithOwnBoard(SudokuStartup);
    for (const auto& o : *OrdnerDataList)
        if (o->Ordner == boardgen::kOwnBoard) OrdnerNr = o->OrdnerNr;
}

// The first file of the first bundled board of 9 x 9 cells, in name order.
BoardBlock FirstNineByNine() {
    std::vector<fs::path> folders;
    if (fs::is_directory("data"))
        for (const fs::directory_entry& e : fs::directory_iterator("data")) folders.push_back(e);
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) files.push_back(e);
        std::sort(files.begin(), files.end());
        if (files.empty()) continue;
        BoardBlock block = ReadFirstBlock(files.front().string());
        // Only the first file of each folder is tried, so a folder whose first file is unreadable
        // or not 9 x 9 is passed over.
        if (block.size == 9) return block;
    }
    ThrowRuntimeException("no 9 x 9 board in data/");
}

}  // namespace

BoardBlock ReadFirstBlock(const std::string& path) {
    BoardBlock block;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 2) return block;
    // Appended, not "[" + std::string, which trips GCC 12's -Wrestrict in libstdc++.
    const std::vector<int> size =
        Values(std::string("[").append(lines[0].substr(lines[0].find(':') + 1)));
    const int n = size.empty() ? 0 : size[0];
    if (n < 1 || lines.size() < 2 + 3 + 2 * static_cast<std::size_t>(n)) return block;
    block.size = n;
    for (int y = 0; y < n; ++y) {
        block.solution.push_back(Values(lines[4 + static_cast<std::size_t>(y)]));
        block.colours.push_back(Values(lines[5 + static_cast<std::size_t>(n + y)]));
    }
    return block;
}

void MockGame() {
    const BoardBlock block = FirstNineByNine();
    constexpr int kShift = 2;  // numbers 1..9 become the letters C..K

    // Which cells lost their letter: per letter as many as its column shows (one column
    // 5 high), and a few more that the player has already filled again.
    const int stack[9] = {2, 5, 1, 3, 0, 4, 2, 1, 3};
    std::set<std::pair<int, int>> empty, placed;
    for (int v = 1; v <= 9; ++v) {
        int want = stack[v - 1], extra = v % 3 == 0 ? 1 : 0;
        for (int i = 0; i < 81 && (want > 0 || extra > 0); ++i) {
            const int x = (i * 7) % 9, y = (i * 7 / 9 + i) % 9;  // scattered, not in order
            // Cells holding another value, or already taken, are skipped, so a cell the scatter
            // visits twice is used only once.
            if (block.solution[y][x] != v || empty.count({x, y}) || placed.count({x, y})) continue;
            if (want > 0) {
                empty.insert({x, y});
                --want;
            } else {
                placed.insert({x, y});
                --extra;
            }
        }
    }
    // std::set orders pairs by x, then y, so these are the first two placed cells in that order.
    const std::pair<int, int> wrong = *placed.begin();  // shown dimmed as a duplicate
    const std::pair<int, int> hover = *std::next(placed.begin());

    SetClsColor(127, 127, 127);
    Cls();
    GameBackdrop(0, 0);
    ButtonLook(button003_bmp, 6, 630, 150, "Hauptmenü", Schrift22);
    ButtonLook(button004_bmp, 894, 612, 150, "Feld nicht Prüfen", Schrift22);
    ButtonLook(button004_bmp, 894, 642, 150, "Sudoku Lösen", Schrift22);

    TSpielFeldArray cells(1, 9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            cells(0, x, y) = TSpielFeld::NewStein(block.solution[y][x] + kShift);
            cells(0, x, y)->FarbeNr = block.colours[y][x];
        }
    }
    MapXPos = 455;
    MapYPos = 123;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            DrawCellFloor(cells, 0, 9, 9, x, y);
            if (empty.count({x, y})) continue;
            const bool given = !placed.count({x, y});
            int frame = cells(0, x, y)->Wert - 1;
            // The duplicate shows the next letter, wrapping within the nine: frame 4 becomes 5,
            // and frame 10 wraps to 2.
            if (std::make_pair(x, y) == wrong) frame = (frame - kShift + 1) % 9 + kShift;
            const bool isHover = std::make_pair(x, y) == hover;
            const int tint = isHover ? 255 : 200;
            SetColor(tint, tint, tint);
            // These match the contact sheet's looks: hover 1.0, the duplicate 0.3 as dimmed, and
            // every other letter 0.8.
            SetAlpha(isHover ? 1.0f : std::make_pair(x, y) == wrong ? 0.3f : 0.8f);
            DrawImage(given ? buchstaben2_png : buchstaben_png,
                      static_cast<float>(IsoScreenX(x, y)),
                      static_cast<float>(IsoScreenY(x, y) - 3), frame);
            SetAlpha(1.0f);
        }
    }

    // Letter columns: column z at 52 + 80 z, tiles 7 px apart from y 680 up.
    const float bposX = 412.0f - 40 * 9, bposY = 680.0f;
    for (int z = 1; z <= 9; ++z) {
        const int height = stack[z - 1];
        for (int k = 0; k < height; ++k) {
            SetColor(200, 200, 200);
            SetAlpha(0.8f);
            DrawImage(buchstaben_png, bposX + 80 * z, bposY - 7.0f * k, z - 1 + kShift);
        }
        SetAlpha(1.0f);
        SetImageFont(Schrift2);
        if (height > 0) DrawText(std::to_string(height), bposX + 80 * z + 52, bposY + 54);
    }

    SetColor(200, 200, 200);
    SetImageFont(Schrift3);
    CentredText("Folgende Buchstaben sind vorhanden", 512, 40);
    SetImageFont(Schrift4);
    CentredText("C D E F G H I J K", 512, 70);

    SetColor(200, 200, 200);
    DrawImage(maus_bmp, static_cast<float>(IsoScreenX(hover.first, hover.second) + 60),
              static_cast<float>(IsoScreenY(hover.first, hover.second) + 30), 0);
    Flip(-1);
}

void RealMenu(int board) {
    Starten(board);
    SetClsColor(127, 127, 127);
    SdlDevice::PushMouseMotion(640, 300);
    for (int i = 0; i < 3; ++i) HauptMenuFrame();
}

void RealGame(int board) {
    Starten(board);
    SetClsColor(127, 127, 127);
    HauptMenuFrame();
    // Click "Spiel Starten": press in one frame, release in the next.
    const int sx = 894 + ImageWidth(button005_bmp) / 2, sy = 660 + ImageHeight(button005_bmp) / 2;
    SdlDevice::PushMouseMotion(sx, sy);
    HauptMenuFrame();
    // ButtonClick takes the press in one call and returns 1 only in a later call that sees the
    // button released, so the press and the release need separate frames.
    SdlDevice::PushMouseButton(sx, sy, true);
    HauptMenuFrame();
    SdlDevice::PushMouseButton(sx, sy, false);
    for (int i = 0; i < 5 && AktiverScreen == Screen::Menu; ++i) HauptMenuFrame();
    if (AktiverScreen != Screen::Game) ThrowRuntimeException("the game did not start");
    SetClsColor(127, 127, 127);
    // Run the intro to its end, then a few frames with the mouse over the board.
    const int start = MillisecondClock();
    // Frames run until the intro flags settle or 60 s of clock time pass; reaching the limit is
    // not treated as an error.
    while (!(SpielAktiv == 1 && AlleSteineEingeblendet == -1 && AlphaStart == 0) &&
           MillisecondsSince(start) < 60000)
        HauptSpielFrame();
    // This puts the pointer over the middle cell of the board's first row, 58 and 29 px from that
    // cell's screen point.
    SdlDevice::PushMouseMotion(IsoScreenX(FeldXAnzahl / 2, 0) + 58,
                               IsoScreenY(FeldXAnzahl / 2, 0) + 29);
    for (int i = 0; i < 3; ++i) HauptSpielFrame();
}
