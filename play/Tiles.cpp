#include "play/Tiles.h"

#include "startup/Globals.h"

// Every tile and every check entry lives in its list from the moment it is made; the list
// order is the creation order that the columns and the checks rely on.
std::shared_ptr<TBuchstaben> TBuchstaben::New() {
    auto tile = std::make_shared<TBuchstaben>();
    NotNull(BuchstabenListe)->AddLast(tile);
    return tile;
}

std::shared_ptr<TBuchstabenCheck> TBuchstabenCheck::New() {
    auto entry = std::make_shared<TBuchstabenCheck>();
    NotNull(BuchstabenCheckListe)->AddLast(entry);
    return entry;
}
