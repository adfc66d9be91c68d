#pragma once

#include <string>

#include "platform/Platform.h"

// Immediate-mode image push button: draws and polls; 1 in the call whose release completes
// a click. With DRUCK_ANNEHMEN false a new press is left to whatever lies over the button:
// the button looks hovered but reads no press; a press it already holds goes on as usual.
int ButtonClick(const TImage& IMG, int X, int Y, int FRAMES, int IMG_R1, int IMG_G1, int IMG_B1,
                int IMG_R2, int IMG_G2, int IMG_B2, const std::string& T1, int T1_X, int T1_Y,
                const TImageFont& FONT, int T_R, int T_G, int T_B, int BUTTON_NR,
                bool DRUCK_ANNEHMEN = true);
