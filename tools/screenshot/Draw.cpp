/*
 * Reproduces the game's recurring looks by direct draws: captions in the built-in font, the two
 * screen backdrops, centred text, push buttons and the message box. Each helper sets the tint,
 * alpha and font it needs itself, so a caller must set colour and font again after calling one.
 * Every helper except CentredText ends with alpha at 1. MessageBoxLook builds on CentredText and
 * places everything relative to its centre.
 */
#include "Draw.h"

#include "startup/Globals.h"

void Label(const std::string& text, float x, float y) {
    SetAlpha(1.0f);
    SetColor(235, 235, 235);
    SetImageFont(TImageFont());
    DrawText(text, x, y);
}

void GameBackdrop(float x, float y) {
    SetAlpha(1.0f);
    SetColor(200, 200, 200);
    DrawImage(background_png, x, y, 0);
    SetAlpha(0.6f);
    DrawImage(background2_bmp, x, y, 0);
    SetAlpha(1.0f);
}

void MenuBackdrop(float x, float y) {
    SetAlpha(1.0f);
    SetColor(200, 200, 200);
    DrawImage(background_png, x, y, 0);
    SetAlpha(0.7f);
    DrawImage(background3_bmp, x, y, 0);
    SetAlpha(1.0f);
}

void CentredText(const std::string& text, int cx, int y) {
    // Halving is integer: a 201 px text centred on 512 starts at x 412.
    DrawText(text, static_cast<float>(cx - TextWidth(text) / 2), static_cast<float>(y));
}

void ButtonLook(const TImage& image, int x, int y, int tint, const std::string& caption,
                const TImageFont& font, bool pressed) {
    const int d = pressed ? 2 : 0;
    SetAlpha(0.7f);
    SetColor(tint, tint, tint);
    DrawImage(image, static_cast<float>(x + d), static_cast<float>(y + d), 0);
    SetImageFont(font);
    SetColor(200, 200, 200);
    const int w = ImageWidth(image), h = ImageHeight(image);
    DrawText(caption, static_cast<float>(x + w / 2 - TextWidth(caption) / 2 + d),
             static_cast<float>(y + h / 2 - TextHeight(caption) / 2 + d));
    SetAlpha(1.0f);
}

void MessageBoxLook(int cx, int cy, const std::string& title, const std::string& line2,
                    const std::string& line3) {
    SetAlpha(0.6f);
    SetColor(200, 200, 200);
    const int pw = ImageWidth(MessageBox_PNG), ph = ImageHeight(MessageBox_PNG);
    DrawImage(MessageBox_PNG, static_cast<float>(cx - pw / 2), static_cast<float>(cy - ph / 2), 0);
    SetColor(0, 0, 0);
    SetImageFont(Schrift2);
    const int th = TextHeight(title);
    CentredText(title, cx, cy - th / 2 - 62);
    CentredText(line2, cx, cy - TextHeight(line2) / 2 - 20);
    CentredText(line3, cx, cy - TextHeight(line3) / 2);
    SetColor(150, 150, 150);
    const int bw = ImageWidth(MessageBoxButton2_PNG), bh = ImageHeight(MessageBoxButton2_PNG);
    DrawImage(MessageBoxButton2_PNG, static_cast<float>(cx - bw / 2),
              static_cast<float>(cy - bh / 2 + 48), 0);
    SetColor(50, 50, 50);
    SetImageFont(Schrift3);
    CentredText("OK", cx, cy - TextHeight("OK") / 2 + 48);
    SetAlpha(1.0f);
}
