#pragma once

// The game screen: sets its clear colour and runs frames until it switches to the menu.
int HauptSpiel();
// One frame of the game screen.
void HauptSpielFrame();
