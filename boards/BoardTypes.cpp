#include "boards/BoardTypes.h"

#include "startup/Globals.h"

TSpielFeldPtr TSpielFeld::NewStein(int fwert) {
    auto cell = std::make_shared<TSpielFeld>();
    cell->Wert = fwert;
    return cell;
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
    return datei.DataAnzahl >= 1 && ordner.FeldXAnzahl >= 1 && ordner.FeldYAnzahl >= 1 &&
           cells.Dim(0) >= datei.DataAnzahl && cells.Dim(1) >= ordner.FeldXAnzahl &&
           cells.Dim(2) >= ordner.FeldYAnzahl;
}
