#include "boards/DatenLaden.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "startup/Globals.h"

namespace {

// Takes the X values of one row: the first "[" ... "]" of the rest of the line each
// time, then drops as many characters as the value text and its two brackets take.
// Stops early and returns the reason when `take` turns a value away.
template <class Take>
std::string ZeileLesen(const std::string& str, int x, Take&& take) {
    std::string r = str;
    for (int spalte = 0; spalte < x; ++spalte) {
        const int a = Instr(r, "[", 1);
        const int b = Instr(r, "]", 1);
        const std::string w = Mid(r, a + 1, b - a - 1);
        const int wert = StringToInt(w);
        r = Mid(r, Len(w) + 3, Len(r) - Len(w) + 3);
        std::string grund = take(spalte, wert);
        if (!grund.empty()) return grund;
    }
    return {};
}

std::string Ausserhalb(const char* was, int wert, int block, int zeile, int hoechster) {
    // Block and row are counted from 1 here, as someone editing the file counts them.
    return std::string(was) + " " + IntToString(wert) + " in block " + IntToString(block + 1) +
           ", row " + IntToString(zeile + 1) + " is outside 0 to " + IntToString(hoechster);
}

std::string ZuGross(int x, int y, int n) {
    // The sides and the count first: only within them does the product fit in 64 bits.
    const bool seiten = x <= kMaxFeldSeite && y <= kMaxFeldSeite && n <= kMaxDataAnzahl;
    if (seiten && (x < 1 || y < 1 || n < 1 || static_cast<long long>(x) * y * n <= kMaxZellen))
        return {};
    return "board of " + IntToString(x) + " x " + IntToString(y) + " cells and " + IntToString(n) +
           " block(s) exceeds the limit of " + IntToString(kMaxFeldSeite) + " x " +
           IntToString(kMaxFeldSeite) + " cells, " + IntToString(kMaxDataAnzahl) + " blocks and " +
           std::to_string(kMaxZellen) + " cells in all";
}

std::string UeberDemRest(int x, int y, int n, long long frei) {
    return "board of " + IntToString(x) + " x " + IntToString(y) + " cells and " + IntToString(n) +
           " block(s) needs " + std::to_string(static_cast<long long>(x) * y * n) +
           " cells, more than the " + std::to_string(frei) + " left of the " +
           std::to_string(kMaxZellenGesamt) + " cells for all board files";
}

// Past the end of a file every line reads as "", and an empty row gives each of its
// cells the value 0, which every check lets through: a solution row leaves the new cells
// at 0 and marks them placed, a colour row leaves them at colour 0. So only the marks are
// set, without reading the rows: a file costs what it has, not the size and count it goes
// by. Left are the solution rows from `loesungAb` of block j and all rows after it.
void LeereZeilen(const TSpielFeldArray& zellen, int j, int loesungAb) {
    for (int block = j; block < zellen.Dim(0); ++block)
        for (int spalte = 0; spalte < zellen.Dim(1); ++spalte)
            for (int zeile = block == j ? loesungAb : 0; zeile < zellen.Dim(2); ++zeile)
                NotNull(zellen(block, spalte, zeile))->Belegt = 1;
}

// The block lines of one file. Cells are made only where the array has them: a file
// without "#DataAnzahl:" has its lines consumed and stored nowhere.
std::string BloeckeLesen(const TStream& stream, const TSpielFeldArray& zellen, int x, int y,
                         int n) {
    for (int j = 0; j < n; ++j) {
        // Only an empty line can be one past the end.
        const auto ende = [&](const std::string& zeile, int loesungAb) {
            if (!zeile.empty() || !Eof(stream)) return false;
            LeereZeilen(zellen, j, loesungAb);
            return true;
        };
        if (ende(ReadLine(stream), 0)) return {};
        ReadLine(stream);
        for (int zeile = 0; zeile < y; ++zeile) {
            const std::string text = ReadLine(stream);
            if (ende(text, zeile)) return {};
            std::string grund = ZeileLesen(text, x, [&](int spalte, int wert) {
                if (wert < 0 || wert > 26) return Ausserhalb("solution number", wert, j, zeile, 26);
                if (zellen.InRange(j, spalte, zeile)) {
                    // The cell came with the array, as New makes it; NewStein's part is Wert.
                    TSpielFeld& zelle = *NotNull(zellen(j, spalte, zeile));
                    zelle.Wert = wert;
                    zelle.Belegt = 1;
                    zelle.Loesung = wert;
                }
                return std::string();
            });
            if (!grund.empty()) return grund;
        }
        if (ende(ReadLine(stream), y)) return {};
        for (int zeile = 0; zeile < y; ++zeile) {
            const std::string text = ReadLine(stream);
            if (ende(text, y)) return {};
            std::string grund = ZeileLesen(text, x, [&](int spalte, int wert) {
                if (wert < 0 || wert > 12) return Ausserhalb("colour", wert, j, zeile, 12);
                if (zellen.InRange(j, spalte, zeile))
                    NotNull(zellen(j, spalte, zeile))->FarbeNr = wert;
                return std::string();
            });
            if (!grund.empty()) return grund;
        }
    }
    return {};
}

// Reads one board file. The working values, the folder's size and the file entry change
// only when the whole file is accepted; a rejected file ends like one that cannot be opened.
// `frei` is what is left of the cells for all files; an accepted file takes its cells off.
void DateiLesen(TOrdnerData& ordner, TFileData& datei, long long& frei) {
    const std::string pfad = "data/" + ordner.Ordner + "/" + datei.Dateiname;
    const TStream stream = ReadFile(pfad);
    if (!stream) return;

    int x = FeldXAnzahl;
    int y = FeldYAnzahl;
    int n = DataAnzahl;

    std::string str = ReadLine(stream);
    if (Instr(str, "#Feld:", 1) > 0) {
        const int c = Instr(str, ":", 1);
        const int k = Instr(str, ",", 1);
        x = StringToInt(Mid(str, c + 1, k - c - 1));
        y = StringToInt(Mid(str, k + 1, Len(str)));
    }

    str = ReadLine(stream);
    bool mitAnzahl = false;
    if (Instr(str, "#DataAnzahl:", 1) > 0) {
        const int c = Instr(str, ":", 1);
        n = StringToInt(Mid(str, c + 1, Len(str)));
        mitAnzahl = true;
    }

    std::string grund = ZuGross(x, y, n);
    // Only a file with its own block count gets cells. Weighed against what is left before
    // any of them is made, from the header alone.
    long long anzahl = 0;
    if (grund.empty() && mitAnzahl && x >= 1 && y >= 1 && n >= 1) {
        anzahl = static_cast<long long>(x) * y * n;
        if (anzahl > frei) grund = UeberDemRest(x, y, n, frei);
    }
    TSpielFeldArray zellen;
    if (grund.empty()) {
        if (mitAnzahl) zellen = ZellenAnlegen(n, x, y);
        grund = BloeckeLesen(stream, zellen, x, y, n);
    }
    CloseFile(stream);

    if (!grund.empty()) {
        std::fputs((pfad + ": " + grund + "\n").c_str(), stderr);
        std::fflush(stderr);
        return;
    }

    frei -= anzahl;
    FeldXAnzahl = x;
    FeldYAnzahl = y;
    if (mitAnzahl) {
        DataAnzahl = n;
        datei.SpielFeld = zellen;
        datei.DataAnzahl = n;
        ordner.FeldXAnzahl = x;
        ordner.FeldYAnzahl = y;
    }
}

int ZaehleEintraege(const std::string& pfad) {
    const int dir = ReadDir(pfad);
    int z = 0;
    for (std::string t = NextFile(dir); !t.empty(); t = NextFile(dir))
        if (t != "." && t != "..") ++z;
    CloseDir(dir);
    return z;
}

void OrdnerAnlegen(const std::string& t, int zz) {
    const std::string pfad = CurrentDir() + "/data/" + t;
    const TOrdnerDataPtr ordner = TOrdnerData::New();
    ordner->Ordner = t;
    ordner->OrdnerNr = zz;

    const int anzahl = ZaehleEintraege(pfad);
    ordner->FileData = Array1D<TFileDataPtr>(anzahl);
    ordner->DateiAnzahl = anzahl;
    DateienEintragen(*ordner, pfad);
}

// One line per row of every block, as the folder's size asks; a file smaller than that
// shows only the values of the cells it has.
void Ausgeben(const TOrdnerData& ordner) {
    Print(ordner.Ordner);
    for (int i = 0; i < ordner.DateiAnzahl; ++i) {
        const TFileData& datei = *NotNull(ordner.FileData[i]);
        Print(datei.Dateiname);
        const TSpielFeldArray& zellen = datei.SpielFeld;
        for (int j = 0; j < datei.DataAnzahl; ++j) {
            for (int y = 0; y < ordner.FeldYAnzahl; ++y) {
                std::string zeile;
                const int spalten = std::min(ordner.FeldXAnzahl, zellen.Dim(1));
                for (int x = 0; x < spalten; ++x)
                    if (zellen.InRange(j, x, y))
                        zeile += IntToString(NotNull(zellen(j, x, y))->Wert);
                Print(zeile);
            }
        }
    }
}

}  // namespace

void DateienEintragen(TOrdnerData& ordner, const std::string& pfad) {
    // The folder may have changed since it was counted: names past the count are left
    // out, and fewer names shorten the array, so every element holds a file entry.
    const int anzahl = ordner.DateiAnzahl;
    const int dir = ReadDir(pfad);
    int z = 0;
    for (std::string tt = NextFile(dir); !tt.empty(); tt = NextFile(dir)) {
        if (tt == "." || tt == ".." || z >= anzahl) continue;
        ++z;
        ordner.FileData[z - 1] = TFileData::NewFile(tt);
        ordner.FileData[z - 1]->DateiNr = z;
    }
    CloseDir(dir);
    if (z < anzahl) {
        ordner.FileData.Shrink(z);
        ordner.DateiAnzahl = z;
    }
}

int DatenLaden() {
    const int dir = ReadDir(CurrentDir() + "/data");
    if (dir == 0) ThrowRuntimeException("failed to read current directory");

    int zz = 0;
    for (std::string t = NextFile(dir); !t.empty(); t = NextFile(dir)) {
        if (t == "." || t == "..") continue;
        ++zz;
        OrdnerAnlegen(t, zz);
    }
    OrdnerAnzahl = zz;
    CloseDir(dir);

    long long frei = kMaxZellenGesamt;
    for (const TOrdnerDataPtr& ordner : *NotNull(OrdnerDataList)) {
        Print(ordner->Ordner);
        for (int i = 0; i < ordner->DateiAnzahl; ++i) {
            TFileData& datei = *NotNull(ordner->FileData[i]);
            Print(datei.Dateiname);
            DateiLesen(*ordner, datei, frei);
        }
    }

    for (const TOrdnerDataPtr& ordner : *OrdnerDataList) Ausgeben(*ordner);
    return 0;
}
