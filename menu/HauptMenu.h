#pragma once

// The main menu: sets its clear colour and runs frames until it switches to the game.
int HauptMenu();
// One frame of the main menu.
void HauptMenuFrame();
