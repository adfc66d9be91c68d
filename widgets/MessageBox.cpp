/*
 * Draws a centred message box once per call, meant to be called every frame: a title line and two
 * text lines over a background image, plus an "OK" button, all at the current fade alpha. The
 * fade, the press and visibility live in shared globals. MessageBoxTimerAktiv 1 fades in, 2 fades
 * out and 0 holds steady. A press stores BUTTON_NR in ButtonAktiv, and releasing the mouse starts
 * the fade-out. The call that takes alpha to zero hides the box and returns 1.
 */
#include "widgets/MessageBox.h"

#include "startup/Globals.h"
#include "widgets/RectsOverlap.h"

namespace {

// The "OK" hit box is fixed, whatever size its image has.
constexpr int kOkWidth = 109;
constexpr int kOkHeight = 29;
constexpr int kFadeStepMs = 20;
constexpr float kFadeStep = 0.05f;
// Fading in from 0 takes 0.6 / 0.05 = 12 steps, each more than 20 ms apart.
constexpr float kShownAlpha = 0.6f;

void ZeileZentriert(const std::string& text, int gw, int gh, int dy) {
    DrawText(text, static_cast<float>(gw / 2 - TextWidth(text) / 2),
             static_cast<float>(gh / 2 - TextHeight(text) / 2 + dy));
}

void OkZeichnen(int bx, int by, int gw, int gh, int tint, int d) {
    SetColor(tint, tint, tint);
    DrawImage(MessageBoxButton2_PNG, static_cast<float>(bx + d), static_cast<float>(by + d), 0);
    SetColor(50, 50, 50);
    SetImageFont(Schrift3);
    ZeileZentriert("OK", gw, gh, 48 + d);
}

bool SchrittFaellig() {
    return MillisecondsSince(MessageBoxTimer) > kFadeStepMs;
}

}  // namespace

int MessageBox(const std::string& txt, const std::string& txt2, const std::string& txt3,
               const TImageFont& font, int BUTTON_NR) {
    const int gw = GraphicsWidth();
    const int gh = GraphicsHeight();

    // Uses the alpha reached by the previous call's fade step.
    SetAlpha(MessageBoxAlphaBlendValue);
    SetColor(200, 200, 200);
    DrawImage(MessageBox_PNG, static_cast<float>(gw / 2 - ImageWidth(MessageBox_PNG) / 2),
              static_cast<float>(gh / 2 - ImageHeight(MessageBox_PNG) / 2), 0);
    SetColor(0, 0, 0);
    SetImageFont(Schrift2);
    ZeileZentriert(txt, gw, gh, -62);
    SetImageFont(font);
    ZeileZentriert(txt2, gw, gh, -20);
    ZeileZentriert(txt3, gw, gh, 0);

    // Paced by the clock, not by frames; the value is never reset between boxes.
    if (MessageBoxTimerAktiv == 1 && SchrittFaellig()) {
        MessageBoxTimer = MillisecondClock();
        MessageBoxAlphaBlendValue += kFadeStep;
        // The >= test also stops an alpha that float steps carry past 0.6.
        if (MessageBoxAlphaBlendValue >= kShownAlpha) MessageBoxTimerAktiv = 0;
    }
    if (MessageBoxTimerAktiv == 2 && SchrittFaellig()) {
        MessageBoxTimer = MillisecondClock();
        MessageBoxAlphaBlendValue -= kFadeStep;
        if (MessageBoxAlphaBlendValue <= 0.0f) {
            // Set back to fade-in, so the next box shown starts by fading in.
            MessageBoxTimerAktiv = 1;
            MessageBoxAnzeigen = 0;
            // No press may pass from the game screen into the menu.
            ButtonAktiv = 0;
            return 1;
        }
    }

    const int bx = gw / 2 - ImageWidth(MessageBoxButton2_PNG) / 2;
    // The +48 matches the offset of the "OK" label, so the hit box sits over the button image.
    const int by = gh / 2 - ImageHeight(MessageBoxButton2_PNG) / 2 + 48;
    const bool hovered = RectsOverlap(MouseX(), MouseY(), 1, 1, bx, by, kOkWidth, kOkHeight) != 0;
    if (hovered && ButtonAktiv == 0) {
        OkZeichnen(bx, by, gw, gh, 190, 0);
        // Down first: a hovered free "OK" leaves the press count alone while the button is up.
        if (MouseDown(1) != 0 && MouseHit(1) != 0) {
            PlaySound(click_sound);
            ButtonAktiv = BUTTON_NR;
        }
    }
    if (!hovered) {
        OkZeichnen(bx, by, gw, gh, 150, 0);
        if (ButtonAktiv == BUTTON_NR) ButtonAktiv = 0;  // leaving cancels the press
    }
    if (ButtonAktiv == BUTTON_NR) {
        // The pressed look shifts the image and label 2 px down-right.
        OkZeichnen(bx, by, gw, gh, 190, 2);
        if (MouseDown(1) == 0) {
            MessageBoxTimerAktiv = 2;
            ButtonAktiv = 0;
        }
    }

    // Later drawing is not dimmed by the box's fade.
    SetAlpha(1.0f);
    return 0;
}
