#include "widgets/ButtonClick.h"

#include "startup/Globals.h"
#include "widgets/RectsOverlap.h"

namespace {

// One look of the button: image in the tint, caption centred on it, both shifted by d.
void DrawButton(const TImage& img, int x, int y, int frame, int r, int g, int b,
                const std::string& text, const TImageFont& font, int tr, int tg, int tb, int d) {
    SetColor(r, g, b);
    DrawImage(img, static_cast<float>(x + d), static_cast<float>(y + d), frame);
    SetImageFont(font);
    SetColor(tr, tg, tb);
    const int tw = TextWidth(text);
    const int th = TextHeight(text);
    DrawText(text, static_cast<float>(x + ImageWidth(img) / 2 - tw / 2 + d),
             static_cast<float>(y + ImageHeight(img) / 2 - th / 2 + d));
}

}  // namespace

int ButtonClick(const TImage& IMG, int X, int Y, int FRAMES, int IMG_R1, int IMG_G1, int IMG_B1,
                int IMG_R2, int IMG_G2, int IMG_B2, const std::string& T1, int /*T1_X*/,
                int /*T1_Y*/, const TImageFont& FONT, int T_R, int T_G, int T_B, int BUTTON_NR,
                bool DRUCK_ANNEHMEN) {
    const int iw = ImageWidth(IMG);
    const int ih = ImageHeight(IMG);

    if (!RectsOverlap(MouseX(), MouseY(), 1, 1, X, Y, iw, ih)) {
        DrawButton(IMG, X, Y, FRAMES, IMG_R2, IMG_G2, IMG_B2, T1, FONT, T_R, T_G, T_B, 0);
        // Leaving the button cancels its press, even with the mouse button still held.
        if (ButtonAktiv == BUTTON_NR) ButtonAktiv = 0;
        return 0;
    }

    if (ButtonAktiv == 0) {
        DrawButton(IMG, X, Y, FRAMES, IMG_R1, IMG_G1, IMG_B1, T1, FONT, T_R, T_G, T_B, 0);
        // MouseDown only after a counted press: a click finished between frames starts
        // nothing, and its count is used up here. A press left to something else is not
        // read, so that one still sees it.
        if (DRUCK_ANNEHMEN && MouseHit(1) != 0 && MouseDown(1) != 0) {
            PlaySound(click_sound);
            ButtonAktiv = BUTTON_NR;
        }
    }

    if (ButtonAktiv == BUTTON_NR) {
        DrawButton(IMG, X, Y, FRAMES, IMG_R1, IMG_G1, IMG_B1, T1, FONT, T_R, T_G, T_B, 2);
        if (MouseDown(1) == 0) {
            ButtonAktiv = 0;
            return 1;
        }
    }
    // Another button holds the press: this one waits and draws nothing while hovered.
    return 0;
}
