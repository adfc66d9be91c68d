/*
 * Runs the board-selection menu, one frame per pass of HauptMenu's loop while Start is 1 and the
 * menu is the active screen. Each frame draws the backdrop and title and previews block 0 of the
 * chosen file. It then draws three labels with arrow buttons that step the shared globals
 * OrdnerNr, DateiNr and MaxDelNr, plus buttons to end the program or start. Starting points the
 * game globals at the chosen file and switches AktiverScreen to the game, which ends the loop.
 * Vorschau runs before the labels because it refreshes DateiAnzahl and the board size that they
 * and the buttons read.
 */
#include "menu/HauptMenu.h"

#include "play/ErstelleBuchstaben.h"
#include "play/Iso.h"
#include "startup/Globals.h"
#include "widgets/ButtonClick.h"

namespace {

constexpr int kGrau = 200;

// Every menu button gets the same colour arguments, so only image, place, caption, font and id
// vary; callers take a nonzero result as a click.
int MenuButton(const TImage& img, int x, int y, const std::string& caption, const TImageFont& font,
               int id) {
    return ButtonClick(img, x, y, 0, 190, 190, 190, 150, 150, 150, caption, 0, 0, font, kGrau,
                       kGrau, kGrau, id);
}

// Preview of block 0 of the chosen file. Returns the chosen board's name ("" for none).
std::string Vorschau() {
    std::string name;
    // Walks the whole list; when no folder carries OrdnerNr the name stays empty and nothing is
    // drawn.
    for (const auto& f : *NotNull(OrdnerDataList)) {
        if (f->OrdnerNr != OrdnerNr) continue;
        name = f->Ordner;
        for (int i = 0; i < f->DateiAnzahl; ++i) {
            const TFileData& datei = *NotNull(f->FileData[i]);
            if (datei.DateiNr != DateiNr) continue;
            // The file count belongs to the board: keep it current even for an unusable
            // file, or the files after it could not be reached.
            DateiAnzahl = f->DateiAnzahl;
            // For an unplayable file FeldXAnzahl and FeldYAnzahl keep their earlier values, which
            // the delete-count buttons then use.
            if (!DateiSpielbar(*f, datei)) continue;
            const int fx = f->FeldXAnzahl;
            const int fy = f->FeldYAnzahl;
            FeldXAnzahl = fx;
            FeldYAnzahl = fy;
            // Centres the board: with fx = fy = 9 on a 1024 x 768 window, MapXPos is 512 + 9 - 66
            // = 455 and MapYPos is 384 - 261 = 123.
            MapXPos = GraphicsWidth() / 2 - (59 * (fx - fy) - (fx + fy)) / 2 - 66;
            MapYPos = GraphicsHeight() / 2 - (59 * fy - fy) / 2;
            for (int y = 0; y < fy; ++y)
                for (int x = 0; x < fx; ++x) DrawCellFloor(datei.SpielFeld, 0, fx, fy, x, y);
        }
    }
    return name;
}

// Steps 1 to 7 of a start; false when the choice names no playable file.
bool SpielStarten() {
    // Leaves every global unchanged when no file matches or the matching file is not playable.
    for (const auto& f : *NotNull(OrdnerDataList)) {
        if (f->OrdnerNr != OrdnerNr) continue;
        for (int i = 0; i < f->DateiAnzahl; ++i) {
            const TFileData& datei = *NotNull(f->FileData[i]);
            if (datei.DateiNr != DateiNr || !DateiSpielbar(*f, datei)) continue;

            // The file's own cells: the game writes into the loaded data.
            SpielFeld = datei.SpielFeld;
            FeldXAnzahl = f->FeldXAnzahl;
            FeldYAnzahl = f->FeldYAnzahl;
            DataAnzahl = datei.DataAnzahl;
            DataNr = Rand(1, DataAnzahl);
            // Only the folder's fx by fy cells are reset: each gets its solution back as its
            // value, and its placed, memo and fade marks are cleared.
            for (int y = 0; y < FeldYAnzahl; ++y) {
                for (int x = 0; x < FeldXAnzahl; ++x) {
                    TSpielFeld& c = Zelle(x, y);
                    c.Wert = c.Loesung;
                    c.AlphaStart = 0;
                    c.AlphaWert = 0.0f;
                    c.Merk = 0;
                    c.Belegt = 0;
                }
            }
            // The game's flags and fade start from zero before ErstelleBuchstaben runs.
            SudokuLoesen = 0;
            AlphaWert = 0.0f;
            AlphaStart = 0;
            SpielAktiv = 0;
            AlleSteineEingeblendet = 0;
            ErstelleBuchstaben();
            // Ends HauptMenu's loop once this frame returns.
            AktiverScreen = Screen::Game;
            return true;
        }
    }
    return false;
}

std::string Loeschanzahl() {
    // MaxDelNr runs from 1 to FeldXAnzahl + 1: with 9 columns, 5 shows as 5, 9 as Alle and 10 as
    // 50%.
    if (MaxDelNr < FeldXAnzahl) return IntToString(MaxDelNr);
    if (MaxDelNr == FeldXAnzahl) return "Alle";
    return "50%";
}

int Mitte(const std::string& text) {
    // Measured in the current font, so the text's font must be set before the call.
    return GraphicsWidth() / 2 - TextWidth(text) / 2;
}

}  // namespace

void HauptMenuFrame() {
    const int gw = GraphicsWidth();

    Cls();
    SetAlpha(1.0f);
    SetColor(kGrau, kGrau, kGrau);
    DrawImage(background_png, 0, 0, 0);
    SetAlpha(0.7f);
    DrawImage(background3_bmp, 0, 0, 0);

    SetAlpha(1.0f);
    SetColor(kGrau, kGrau, kGrau);
    SetImageFont(Schrift6);
    const std::string titel = "Spielbrett auswahl";
    DrawText(titel, static_cast<float>(Mitte(titel)), 56);

    const std::string ordnerName = Vorschau();

    // Labels and the arrow buttons' places come from this frame's values; a button's
    // change shows in the next frame.
    SetColor(kGrau, kGrau, kGrau);
    SetImageFont(Schrift3);
    const std::string brett = "Spielbrett(" + ordnerName + ") " + IntToString(OrdnerNr) + " von " +
                              IntToString(OrdnerAnzahl);
    const std::string block =
        "Spielblock " + IntToString(DateiNr) + " von " + IntToString(DateiAnzahl);
    const std::string loeschen = "Spielsteine pro Block löschen: " + Loeschanzahl();
    DrawText(brett, static_cast<float>(Mitte(brett)), 652);
    DrawText(block, static_cast<float>(Mitte(block)), 692);
    DrawText(loeschen, static_cast<float>(Mitte(loeschen)), 732);

    SetAlpha(0.7f);
    const int iw = ImageWidth(button002_bmp);
    // Arrow buttons sit 40 pixels beyond each end of their label, measured in Schrift3.
    auto links = [&](const std::string& label) {
        SetImageFont(Schrift3);
        return gw / 2 - iw / 2 - TextWidth(label) / 2 - 40;
    };
    auto rechts = [&](const std::string& label) {
        SetImageFont(Schrift3);
        return gw / 2 - iw / 2 + TextWidth(label) / 2 + 40;
    };

    if (MenuButton(button002_bmp, links(loeschen), 730, "<", Schrift2, 7)) {
        // Wraps: from 1 it jumps to FeldXAnzahl + 1, the 50% setting, and the right arrow wraps
        // from there back to 1.
        if (MaxDelNr > 1) {
            --MaxDelNr;
        } else {
            MaxDelNr = FeldXAnzahl + 1;
        }
    }
    if (MenuButton(button006_bmp, rechts(loeschen), 730, ">", Schrift2, 8)) {
        if (MaxDelNr <= FeldXAnzahl) {
            ++MaxDelNr;
        } else {
            MaxDelNr = 1;
        }
    }
    if (MenuButton(button002_bmp, links(brett), 650, "<<", Schrift2, 1)) {
        // Folders do not wrap. A new folder starts at its first file, since the old number may be
        // past its count.
        if (OrdnerNr > 1) {
            --OrdnerNr;
            DateiNr = 1;
        }
    }
    if (MenuButton(button006_bmp, rechts(brett), 650, ">>", Schrift2, 2)) {
        if (OrdnerNr < OrdnerAnzahl) {
            ++OrdnerNr;
            DateiNr = 1;
        }
    }
    if (MenuButton(button002_bmp, links(block), 690, "<", Schrift2, 3)) {
        if (DateiNr > 1) --DateiNr;
    }
    if (MenuButton(button006_bmp, rechts(block), 690, ">", Schrift2, 4)) {
        // DateiAnzahl here is the count Vorschau set in this frame.
        if (DateiNr < DateiAnzahl) ++DateiNr;
    }
    SetImageFont(Schrift3);
    if (MenuButton(button003_bmp, 6, 660, "Spiel Beenden", Schrift22, 5)) EndProgram(0);
    SetImageFont(Schrift3);
    if (MenuButton(button005_bmp, 894, 660, "Spiel Starten", Schrift22, 6)) {
        // The switch takes effect at once: this frame is never presented.
        if (SpielStarten()) return;
    }

    SetAlpha(1.0f);
    SetColor(kGrau, kGrau, kGrau);
    // The cursor is drawn last so it lies over every button.
    DrawImage(maus_bmp, static_cast<float>(MouseX()), static_cast<float>(MouseY()), 0);
    Flip(-1);
}

int HauptMenu() {
    SetClsColor(127, 127, 127);
    while (Start == 1 && AktiverScreen == Screen::Menu) HauptMenuFrame();
    return 0;
}
