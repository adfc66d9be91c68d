// Loading the fonts, the click sound and the images into their globals.
#pragma once

void LoadFonts();
void LoadSounds();
void LoadImages();
