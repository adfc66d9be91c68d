// Buttons, the message box, its "OK" and the mouse pointer.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace art {
namespace {

// Rounded rectangle with hard corners (the game masks, it does not blend edges).
bool InRounded(int x, int y, int w, int h, int radius) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const double cx = std::clamp(x + 0.5, 1.0 * radius, 1.0 * (w - radius));
    const double cy = std::clamp(y + 0.5, 1.0 * radius, 1.0 * (h - radius));
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Distance in pixels to the nearest hole or border, up to `limit`.
int Inset(int x, int y, int w, int h, int radius, int limit) {
    for (int d = 0; d < limit; ++d) {
        for (int j = -d; j <= d; ++j) {
            for (int i = -d; i <= d; ++i) {
                if (std::max(std::abs(i), std::abs(j)) != d) continue;
                if (!InRounded(x + i, y + j, w, h, radius)) return d;
            }
        }
    }
    return limit;
}

struct PanelLook {
    Rgb top, bottom, border, highlight, lowlight;
    int radius;
    double grain;
};

Canvas Panel(int w, int h, const PanelLook& look, std::uint32_t seed) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!InRounded(x, y, w, h, look.radius)) continue;
            const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
            Rgb p = Mix(look.top, look.bottom, t);
            p = p * (1.0 + look.grain * SmoothNoise(x, y, 6, seed) +
                     look.grain * 0.4 * Noise(x, y, seed));
            const int inset = Inset(x, y, w, h, look.radius, 3);
            if (inset == 1) {
                p = look.border;
            } else if (inset == 2) {
                p = y < h / 2 ? look.highlight : look.lowlight;
            }
            c.Set(x, y, p);
        }
    }
    return c;
}

}  // namespace

Canvas Button(int width, int height) {
    // Dark enough that the game's light-grey captions stand out under tints 150 and 190.
    const PanelLook look{
        Hex(0x5f7593), Hex(0x34425a), Hex(0x161c28), Hex(0x8fa6c4), Hex(0x2a3548), 5, 0.015};
    return Panel(width, height, look, 11u + static_cast<std::uint32_t>(width));
}

Canvas MessagePanel() {
    const int w = 420, h = 200;
    const PanelLook look{
        Hex(0xf8f1e0), Hex(0xe6d9b8), Hex(0x6b5030), Hex(0xfffbef), Hex(0xc9b184), 14, 0.012};
    Canvas c = Panel(w, h, look, 21u);
    // A thin inner frame, and a rule under the title line (the title stands 62 px above
    // the centre, the text lines 20 px above and at the centre).
    const Rgb line = Hex(0xc4a878);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!c.Opaque(x, y)) continue;
            const bool frame = InRounded(x - 7, y - 7, w - 14, h - 14, 9) &&
                               !InRounded(x - 8, y - 8, w - 16, h - 16, 8);
            if (frame) c.Blend(x, y, line, 0.8);
        }
    }
    for (int x = 60; x < w - 60; ++x) {
        const double fade = std::min(1.0, std::min(x - 60, w - 61 - x) / 40.0);
        c.Blend(x, 56, line, 0.9 * fade);
        c.Blend(x, 57, Hex(0xffffff), 0.5 * fade);
    }
    return c;
}

Canvas OkButton() {
    const PanelLook look{
        Hex(0xfaf1d8), Hex(0xd8c394), Hex(0x6b5030), Hex(0xfffcf0), Hex(0xbfa36e), 6, 0.01};
    return Panel(109, 29, look, 31u);
}

Canvas Cursor() {
    // Tip at the top-left pixel; dark outline, light fill.
    static const char* kArrow[] = {
        "X",           "XX",           "X.X",           "X..X",           "X...X",
        "X....X",      "X.....X",      "X......X",      "X.......X",      "X........X",
        "X.........X", "X..........X", "X...........X", "X............X", "X.......XXXXXX",
        "X...X...X",   "X..XX...X",    "X.X  X...X",    "XX   X...X",     "X     X...X",
        "      X...X", "       X...X", "       X...X",  "        XXX",
    };
    const int h = static_cast<int>(sizeof kArrow / sizeof kArrow[0]);
    int w = 0;
    for (const char* row : kArrow)
        w = std::max(w, static_cast<int>(std::char_traits<char>::length(row)));
    Canvas c(w + 1, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; kArrow[y][x] != '\0'; ++x) {
            if (kArrow[y][x] == 'X') c.Set(x, y, Hex(0x101418));
            if (kArrow[y][x] == '.') c.Set(x, y, Mix(Hex(0xffffff), Hex(0xd8dde4), y / 24.0));
        }
    }
    return c;
}

}  // namespace art
