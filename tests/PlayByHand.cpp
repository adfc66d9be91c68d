/*
 * Puts the game globals straight into a mid-game state and drives the game screen with the fake
 * mouse. StartPlayByHand comes first, on an existing played block: it fills the cells, makes the
 * tiles, numbers the columns and calls Layout. The point helpers then read the resulting BPosX,
 * BPosY and tile list to turn cells and column tops into screen points. GameFrames, DragInGame and
 * ClickInGame feed frames to HauptSpielFrame and stop once the screen is no longer Game.
 */
#include "tests/PlayByHand.h"

#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "tests/TestSupport.h"

void StartPlayByHand(const std::vector<Feld>& removed) {
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& c = Zelle(x, y);
            // Each cell is reset from its solution, so nothing of an earlier game remains; Belegt
            // and Fest follow whether the solution is nonzero.
            c.Wert = c.Loesung;
            c.MerkWert = 0;
            c.Belegt = c.Wert > 0 ? 1 : 0;
            c.Fest = c.Wert > 0 ? 1 : 0;  // the intro's landings make every given fixed
            c.AlphaWert = 1.0f;
        }
    }
    for (const Feld& f : removed) {
        TSpielFeld& c = Zelle(f.x, f.y);
        // The tile is not kept here; later loops reach it only through BuchstabenListe.
        auto tile = TBuchstaben::New();
        // Solutions count from 1, tile letter indices from 0: solution 3 gives Wert 2.
        tile->Wert = c.Wert - 1;
        tile->AlphaStart = 1;
        tile->AlphaWert = 0.8f;
        c.Wert = 0;
        c.Belegt = 0;
        c.Fest = 0;
    }
    strBuchstaben.clear();
    // Each letter used by any solution appears once, in index order from 1 to 26.
    for (int i = 1; i <= 26; ++i) {
        bool used = false;
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x) used = used || Zelle(x, y).Loesung == i;
        if (used) strBuchstaben += Buchstaben[static_cast<size_t>(i - 1)];
    }
    int spalte = 0;
    // Columns are numbered from 1 in letter order, only for letters that have tiles: tiles of
    // indices 2 and 5 get columns 1 and 2, and MaxSpalteNr becomes 2.
    for (int wert = 0; wert < 26; ++wert) {
        bool first = true;
        for (const auto& t : *BuchstabenListe) {
            if (t->Wert != wert) continue;
            if (first) ++spalte;
            first = false;
            t->Spalte = spalte;
        }
    }
    MaxSpalteNr = spalte;
    // Runs only after the column numbers and MaxSpalteNr are set.
    Layout();

    AlleSteineEingeblendet = -1;
    AlphaStart = 0;
    AlphaWert = 1.0199996f;
    SpielAktiv = 1;
    SudokuLoesen = 0;
    MessageBoxAnzeigen = 0;
    AktiverScreen = Screen::Game;
}

int SpalteVon(int wert) {
    for (const auto& t : *BuchstabenListe)
        if (t->Wert == wert) return t->Spalte;
    // 0 when no tile has the letter.
    return 0;
}

int SteineInSpalte(int wert) {
    int n = 0;
    for (const auto& t : *BuchstabenListe)
        if (t->Wert == wert && t->ImFeld == 0 && t->Belegt == 0) ++n;
    return n;
}

int CellMouseX(int x, int y) {
    return IsoScreenX(x, y) + 58;
}
int CellMouseY(int x, int y) {
    return IsoScreenY(x, y) + 29;
}

int TopTileMouseX(int wert) {
    return static_cast<int>(BPosX) + 80 * SpalteVon(wert) + 58;
}
int TopTileMouseY(int wert) {
    // Each tile of a column stands 7 pixels above the one beneath, so with 3 tiles the top one is
    // 14 pixels above BPosY.
    return static_cast<int>(BPosY) - 7 * (SteineInSpalte(wert) - 1) + 29;
}

namespace {

bool InRect(int px, int py, int x, int y, int w, int h) {
    // The rectangle is widened by one pixel left and top, and its right and bottom edges are
    // inclusive.
    return px >= x - 1 && px <= x + w && py >= y - 1 && py <= y + h;
}

bool OnGameButton(int px, int py) {
    return InRect(px, py, 6, 630, ImageWidth(button003_bmp), ImageHeight(button003_bmp)) ||
           InRect(px, py, 894, 612, ImageWidth(button004_bmp), ImageHeight(button004_bmp)) ||
           InRect(px, py, 894, 642, ImageWidth(button004_bmp), ImageHeight(button004_bmp));
}

bool OnPlacedTile(int px, int py) {
    for (const auto& t : *BuchstabenListe) {
        // Tiles with Belegt 2 cover a 63 x 31 box offset by (28, 14) from their position.
        if (t->Belegt == 2 && InRect(px, py, FloatToIntTrunc(t->PosX + 28.0f),
                                     FloatToIntTrunc(t->PosY + 14.0f), 63, 31))
            return true;
    }
    return false;
}

}  // namespace

std::pair<int, int> TopTilePoint(int wert) {
    // The box's top-left corner, with the same offsets as OnPlacedTile; its middle lies at (+31,
    // +15).
    const int x0 = FloatToIntTrunc(BPosX + static_cast<float>(80 * SpalteVon(wert)) + 28.0f);
    const int y0 =
        FloatToIntTrunc(BPosY - static_cast<float>(7 * (SteineInSpalte(wert) - 1)) + 14.0f);
    // Middle first, then outwards.
    for (int dy = 0; dy <= 15; ++dy) {
        for (int dx = 0; dx <= 31; ++dx) {
            // Four mirrored points per offset, covering the whole box; where dx or dy is 0, the
            // same point is tested twice.
            for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
                const int px = x0 + 31 + sx * dx, py = y0 + 15 + sy * dy;
                if (!OnGameButton(px, py) && !OnPlacedTile(px, py)) return {px, py};
            }
        }
    }
    // Every point of the box is covered.
    return {-1, -1};
}

int ImageMiddleX(const TImage& image, int x) {
    return x + ImageWidth(image) / 2;
}
int ImageMiddleY(const TImage& image, int y) {
    return y + ImageHeight(image) / 2;
}

int GameFrames(FakeDevice& fake, int count, int x, int y, bool down) {
    int run = 0;
    // The screen is checked before each frame, so a count of 0 or a screen other than Game runs
    // none.
    for (; run < count && AktiverScreen == Screen::Game; ++run) {
        fake.Mouse(x, y, down);
        HauptSpielFrame();
    }
    return run;
}

void DragInGame(FakeDevice& fake, int x0, int y0, int x1, int y1, int steps, int limit) {
    GameFrames(fake, 1, x0, y0, true);
    for (int i = 1; i <= steps; ++i) {
        // Integer steps: from 0 to 100 in 6 steps gives 16, 33, 50, 66, 83 and exactly 100.
        GameFrames(fake, 1, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, true);
    }
    GameFrames(fake, 1, x1, y1, false);
    // Frames continue while Move is nonzero, but stop after `limit` even if the glide has not
    // landed.
    for (int i = 0; i < limit && Move != 0 && AktiverScreen == Screen::Game; ++i)
        GameFrames(fake, 1, x1, y1, false);
}

void ClickInGame(FakeDevice& fake, int x, int y) {
    GameFrames(fake, 1, x, y, true);
    GameFrames(fake, 1, x, y, false);
}

TBuchstabenPtr MerkStein() {
    for (const auto& t : *BuchstabenListe)
        if (t->Merk == 1) return t;
    return nullptr;
}

int TilesOf(int wert) {
    int n = 0;
    for (const auto& t : *BuchstabenListe)
        if (t->Wert == wert) ++n;
    return n;
}
