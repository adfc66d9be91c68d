// Drawing helpers shared by the scenes: the game's own looks, reproduced from its rules.
#pragma once

#include <string>

#include "platform/Platform.h"

// A small light caption in the built-in font.
void Label(const std::string& text, float x, float y);

// background.png at tint 200, then the screen's overlay at its alpha, at (x, y).
void GameBackdrop(float x, float y);
void MenuBackdrop(float x, float y);

// A push button as ButtonClick draws it: image tint, caption centred in the font, the
// pressed look 2 px down and right.
void ButtonLook(const TImage& image, int x, int y, int tint, const std::string& caption,
                const TImageFont& font, bool pressed = false);

// The message box at alpha 0.6 centred on (cx, cy), with its three lines and "OK".
void MessageBoxLook(int cx, int cy, const std::string& title, const std::string& line2,
                    const std::string& line3);

// Text centred on x, top at y, in the current font.
void CentredText(const std::string& text, int cx, int y);
