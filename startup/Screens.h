// Runs one screen after the other while Start is 1. A screen's loop ends when it switches
// (AktiverScreen), and the driver enters the next one, so switching never nests calls.
#pragma once

void RunScreens();
