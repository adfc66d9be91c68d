#pragma once

// Game-screen step while a tile hangs at the mouse: highlight, draw, release.
void GehaltenerSteinSchritt();
// Game-screen step while the released tile glides (Move 1 or 2).
void GleitSchritt();
