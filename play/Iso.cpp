#include "play/Iso.h"

#include "startup/Globals.h"

namespace {

// Integer division rounding toward minus infinity, so that points above and left of the
// board give negative cells instead of column or row 0.
int FloorDiv(int n, int d) {
    int q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0)) --q;
    return q;
}

int Farbe(const TSpielFeldArray& feld, int block, int x, int y) {
    return NotNull(feld(block, x, y))->FarbeNr;
}

}  // namespace

int IsoScreenX(int x, int y) {
    return MapXPos + (x - y) * 59 - (x - y);
}
int IsoScreenY(int x, int y) {
    return MapYPos + (x + y) * 30 - (x + y);
}

// The floor diamond of cell (x, y) spans 116 units of u = dx + 2 dy and of v = 2 dy - dx:
// twice the column step of 58 and four times the row step of 29. Dividing by the frame
// size itself (117, 118) lets the picking grid drift off the drawn one.
int IsoX(int KarteX, int KarteY, int TileB) {
    const int m_x = MouseX() - KarteX - TileB / 2;
    const int m_y = MouseY() - KarteY;
    return FloorDiv(m_x + 2 * m_y, 2 * (TileB / 2));
}

int IsoY(int KarteX, int KarteY, int TileB, int TileH) {
    const int m_x = MouseX() - KarteX - TileB / 2;
    const int m_y = MouseY() - KarteY;
    return FloorDiv(2 * m_y - m_x, 4 * (TileH / 2));
}

bool FeldGueltig() {
    return FeldX >= 0.0f && FeldX <= static_cast<float>(FeldXAnzahl - 1) && FeldY >= 0.0f &&
           FeldY <= static_cast<float>(FeldYAnzahl - 1);
}

void DrawCellFloor(const TSpielFeldArray& feld, int block, int columns, int rows, int x, int y) {
    const float sx = static_cast<float>(IsoScreenX(x, y));
    const float sy = static_cast<float>(IsoScreenY(x, y));
    const int c = Farbe(feld, block, x, y);

    SetColor(200, 200, 200);
    SetAlpha(0.5f);
    DrawImage(tiles_bmp, sx, sy, c);

    // A board cell gets a wall under each front edge that borders no board cell; frames 3
    // and 2 where the cell straight below on screen, (x + 1, y + 1), is a board cell.
    if (x < columns - 1) {
        if (c > 0 && Farbe(feld, block, x + 1, y) == 0) {
            int frame = 1;
            if (y < rows - 1 && Farbe(feld, block, x + 1, y + 1) != 0) frame = 3;
            DrawImage(tiles2_bmp, sx, sy, frame);
        }
    } else if (c > 0) {
        DrawImage(tiles2_bmp, sx, sy, 1);
    }

    if (y < rows - 1) {
        if (c > 0 && Farbe(feld, block, x, y + 1) == 0) {
            int frame = 0;
            if (x < columns - 1 && Farbe(feld, block, x + 1, y + 1) != 0) frame = 2;
            DrawImage(tiles2_bmp, sx, sy, frame);
        }
    } else if (c > 0) {
        DrawImage(tiles2_bmp, sx, sy, 0);
    }

    SetAlpha(1.0f);
    SetColor(200, 200, 200);
}

void SpielbrettSchritt() {
    FeldX = static_cast<float>(IsoX(MapXPos, MapYPos, 117));
    FeldY = static_cast<float>(IsoY(MapXPos, MapYPos, 117, 59));
    const bool gueltig = FeldGueltig();
    const int block = DataNr - 1;

    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            TSpielFeld& c = *NotNull(SpielFeld(block, x, y));
            DrawCellFloor(SpielFeld, block, FeldXAnzahl, FeldYAnzahl, x, y);

            const bool gedimmt = SudokuPruefen == 1 && c.Doppelt == 1;
            if (gueltig && FeldX == static_cast<float>(x) && FeldY == static_cast<float>(y) &&
                c.Fest == 0 && c.FarbeNr > 0 && SpielAktiv == 1 && AnMaus == 0 && Move == 0) {
                c.MouseOver = 1;
                SetColor(255, 255, 255);
                SetAlpha(gedimmt ? 0.5f : 1.0f);
                if (c.Wert > 0) {
                    const float d = FeldX - FeldY;
                    const float s = FeldX + FeldY;
                    DrawImage(buchstaben_png, static_cast<float>(MapXPos) + d * 59.0f - d,
                              static_cast<float>(MapYPos) + s * 30.0f - s - 3.0f, c.Wert - 1);
                }
            }

            if (c.Wert > 0 && c.MouseOver == 0) {
                SetColor(200, 200, 200);
                SetAlpha(gedimmt ? 0.3f : 0.8f);
                const float lx = static_cast<float>(IsoScreenX(x, y));
                const float ly = static_cast<float>(IsoScreenY(x, y) - 3);
                if (c.Fest == 1) {
                    DrawImage(buchstaben2_png, lx, ly, c.Wert - 1);
                } else if (c.Fest == 0 && c.Ausblenden == 0) {
                    DrawImage(buchstaben_png, lx, ly, c.Wert - 1);
                }
            }

            c.MouseOver = 0;
            SetAlpha(1.0f);
        }
    }
}
