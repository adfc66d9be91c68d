#pragma once

#include <string>

#include "platform/Platform.h"

// Centred box with a title, two lines and "OK"; 1 in the call in which it has closed.
int MessageBox(const std::string& txt, const std::string& txt2, const std::string& txt3,
               const TImageFont& font, int BUTTON_NR);
