// Placeholder until this module lands.
#include "play/Tiles.h"
#include "startup/Globals.h"

std::shared_ptr<TBuchstaben> TBuchstaben::New() { auto t = std::make_shared<TBuchstaben>(); BuchstabenListe->AddLast(t); return t; }
std::shared_ptr<TBuchstabenCheck> TBuchstabenCheck::New() { auto t = std::make_shared<TBuchstabenCheck>(); BuchstabenCheckListe->AddLast(t); return t; }
