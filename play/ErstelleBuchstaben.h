#pragma once

// Turns the chosen block into a puzzle: letters, removed tiles, given tiles, columns.
int ErstelleBuchstaben();
