#include "startup/Screens.h"

#include "menu/HauptMenu.h"
#include "play/HauptSpiel.h"
#include "startup/Globals.h"

// Each screen returns when it switches; the next one is entered from here, never from
// inside the other, so any number of games leaves the stack as it was.
void RunScreens() {
    while (Start == 1) {
        if (AktiverScreen == Screen::Menu) {
            HauptMenu();
        } else {
            HauptSpiel();
        }
    }
}
