/*
 * Builds the board data: single cells, the cell array of a file in one allocation, file entries,
 * and folder entries that join OrdnerDataList as they are made. It also checks that a file's cells
 * cover its folder's board before the file is previewed or played.
 */
#include "boards/BoardTypes.h"

#include "startup/Globals.h"

TSpielFeldPtr TSpielFeld::NewStein(int fwert) {
    auto cell = std::make_shared<TSpielFeld>();
    cell->Wert = fwert;
    return cell;
}

TSpielFeldArray ZellenAnlegen(int n, int x, int y) {
    TSpielFeldArray zellen(n, x, y);
    if (zellen.Empty()) return zellen;
    const auto alle = std::make_shared<TSpielFeld[]>(static_cast<size_t>(n) * x * y);
    size_t i = 0;
    // Fills in block, column, row order, so with x = 2 and y = 3 the cell (0, 1, 0) is element 3
    // of the allocation.
    for (int j = 0; j < n; ++j)
        for (int spalte = 0; spalte < x; ++spalte)
            for (int zeile = 0; zeile < y; ++zeile)
                zellen(j, spalte, zeile) = TSpielFeldPtr(alle, &alle[i++]);
    return zellen;
}

std::shared_ptr<TFileData> TFileData::NewFile(const std::string& ffile) {
    auto file = std::make_shared<TFileData>();
    file->Dateiname = ffile;
    return file;
}

std::shared_ptr<TOrdnerData> TOrdnerData::New() {
    auto folder = std::make_shared<TOrdnerData>();
    // Joining the list is the constructor's last step; without the list there is no folder.
    NotNull(OrdnerDataList)->AddLast(folder);
    return folder;
}

bool DateiSpielbar(const TOrdnerData& ordner, const TFileData& datei) {
    const TSpielFeldArray& cells = datei.SpielFeld;
    // DataAnzahl is checked first: a file entry whose count was never set stays at 0 and is never
    // playable, whatever its array holds.
    return datei.DataAnzahl >= 1 && ordner.FeldXAnzahl >= 1 && ordner.FeldYAnzahl >= 1 &&
           cells.Dim(0) >= datei.DataAnzahl && cells.Dim(1) >= ordner.FeldXAnzahl &&
           cells.Dim(2) >= ordner.FeldYAnzahl;
}
