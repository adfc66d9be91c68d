#pragma once

// Game-screen step: draws the letter columns, runs the pick-up and every tile's flight.
void SpaltenSchritt();
