#pragma once

// Game-screen step: columns fade in, given letters fly in, then the closing fade.
void IntroSchritt();
