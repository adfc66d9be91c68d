// Placeholder until this module lands.
#include "boards/BoardTypes.h"
#include "startup/Globals.h"

TSpielFeldPtr TSpielFeld::NewStein(int fwert) { auto c = std::make_shared<TSpielFeld>(); c->Wert = fwert; return c; }
std::shared_ptr<TFileData> TFileData::NewFile(const std::string& ffile) { auto f = std::make_shared<TFileData>(); f->Dateiname = ffile; return f; }
std::shared_ptr<TOrdnerData> TOrdnerData::New() { auto o = std::make_shared<TOrdnerData>(); OrdnerDataList->AddLast(o); return o; }
bool DateiSpielbar(const TOrdnerData&, const TFileData&) { return false; }
