// Floor tiles, the walls under the board's front edges, and the letter slabs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Art.h"

namespace art {
namespace {

bool Edge(int x, int y, bool (*inside)(int, int)) {
    return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
}

// Floor pixels that touch the upper edges catch the light; the lower ones lie in shade.
void PaintFloor(Canvas& c, int ox, const Rgb& base, std::uint32_t seed) {
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
            if (!InFloor(x, y)) continue;
            const int depth = 58 - (std::abs(x - 58) + 2 * std::abs(y - 29));  // 0 at the rim
            double k = 1.07 - 0.14 * y / 58.0;
            k += 0.025 * SmoothNoise(x, y, 9, seed) + 0.012 * Noise(x, y, seed);
            Rgb p = base * k;
            if (Edge(x, y, InFloor)) {
                p = base * 0.58;
            } else if (depth <= 4) {
                p = y < 29 || (y == 29 && x != 58) ? Mix(p, Hex(0xffffff), 0.28) : p * 0.84;
            }
            c.Set(ox + x, y, p);
        }
    }
}

// The floor's lowest row at column x of the lower-left (x <= 58) or lower-right edge.
int FloorBottom(int x, bool right) {
    return right ? 29 + (116 - x) / 2 : 29 + x / 2;
}

}  // namespace

Rgb FloorColour(int frame) {
    static const std::uint32_t kColours[13] = {
        0x9a9c9e,                                                    // off the puzzle
        0xf0503f, 0xf59a2c, 0xf2d43a, 0xb4e03c, 0x4ccf5a, 0x3fd9b0,  // red .. mint
        0x3cc8ea, 0x4a94f5, 0x7c78fa, 0xb46ef2, 0xeb5fd6, 0xf25f95,  // cyan .. rose
    };
    return Hex(kColours[std::clamp(frame, 0, 12)]);
}

Canvas FloorStrip() {
    Canvas c(kCellW * 13, kCellH);
    for (int f = 0; f < 13; ++f) PaintFloor(c, f * kCellW, FloorColour(f), 100u + f);
    return c;
}

Canvas WallStrip() {
    Canvas c(kCellW * 4, kWallH);
    const Rgb lit = Hex(0xb8aa98), shade = Hex(0x857a6e);
    for (int f = 0; f < 4; ++f) {
        const bool right = f == 1 || f == 3;
        const bool innerCorner = f >= 2;
        const int x0 = right ? 58 : 0, x1 = right ? 116 : 58;
        for (int x = x0; x <= x1; ++x) {
            const int top = FloorBottom(x, right);
            for (int r = 1; r <= 11; ++r) {
                const int y = top + r;
                // At an inner corner the floor of the cell straight below (58 px lower)
                // covers this part of the wall.
                if (innerCorner && InFloor(x, y - 58)) continue;
                Rgb p = (right ? shade : lit) * (1.04 - 0.22 * (r - 1) / 10.0);
                p = p * (1.0 + 0.03 * SmoothNoise(x, y, 5, 7u + f));
                if (r == 1) p = Mix(p, Hex(0xffffff), 0.18);
                if (r == 11) p = p * 0.6;
                if (innerCorner &&
                    (InFloor(x, y - 58 + 2) || InFloor(x + (right ? 2 : -2), y - 58)))
                    p = p * 0.7;  // contact shadow where the lower floor meets the wall
                c.Set(f * kCellW + x, y, p);
            }
        }
    }
    return c;
}

namespace {

// The letter slab: a top face on a smaller diamond, 6 px of thickness below it. Drawn
// 3 px above the floor, its foot sits centred on the floor tile.
constexpr int kSlabHalf = 52, kSlabCentre = 26, kSlabThick = 6;
bool InTop(int x, int y) {
    return std::abs(x - 58) + 2 * std::abs(y - kSlabCentre) <= kSlabHalf;
}
bool InSlab(int x, int y) {
    for (int s = 0; s <= kSlabThick; ++s)
        if (InTop(x, y - s)) return true;
    return false;
}

struct SlabLook {
    Rgb top, left, right, rim, outline, ink, inkShadow;
    bool grain;
};

void PaintSlab(Canvas& c, int ox, const SlabLook& look, const Coverage& glyph, int capHeight,
               int seed) {
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
            if (!InSlab(x, y)) continue;
            Rgb p;
            if (InTop(x, y)) {
                p = look.top * (1.05 - 0.1 * y / 52.0);
                if (look.grain) {
                    const double wave =
                        std::sin(y * 0.55 + x * 0.08 + 3.0 * SmoothNoise(x, y, 14, seed));
                    p = p * (1.0 + 0.035 * wave);
                } else {
                    p = p * (1.0 + 0.03 * SmoothNoise(x, y, 4, seed) + 0.015 * Noise(x, y, seed));
                }
                const int depth = kSlabHalf - (std::abs(x - 58) + 2 * std::abs(y - kSlabCentre));
                if (depth <= 3 && y < kSlabCentre) p = Mix(p, Hex(0xffffff), 0.3);
                if (!InTop(x, y + 1)) p = look.rim;  // the crease toward the sides
            } else {
                p = x < 58 ? look.left : look.right;
                p = p * (1.0 + 0.03 * Noise(x, y, seed + 50));
            }
            if (Edge(x, y, InSlab)) p = look.outline;
            c.Set(ox + x, y, p);
        }
    }
    // The letter sits upright in the middle of the top face, with a 1 px shadow. All
    // letters share one baseline, so a Q's tail does not lift it.
    const int gx = ox + 58 - glyph.width / 2;
    const int gy = kSlabCentre + capHeight / 2 - glyph.top;
    for (int pass = 0; pass < 2; ++pass) {
        const int d = pass == 0 ? 1 : 0;
        const Rgb& colour = pass == 0 ? look.inkShadow : look.ink;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                if (const int v = glyph.At(x, y); v > 0)
                    c.Blend(gx + x + d, gy + y + d, colour, v / 255.0 * (pass == 0 ? 0.6 : 1.0));
    }
}

}  // namespace

Canvas LetterStrip(const Font& font, bool given) {
    // The player's tiles are light wood with dark letters; the given ones dark slate
    // with light letters, so the two never read alike.
    const SlabLook wood{Hex(0xf7e9c8), Hex(0xd9bd8a), Hex(0xb8955f), Hex(0xc9a46c),
                        Hex(0x5a3f22), Hex(0x4a2f16), Hex(0xfff8e6), true};
    const SlabLook slate{Hex(0x7f90ab), Hex(0x5f6e86), Hex(0x4a566b), Hex(0x56637a),
                         Hex(0x262c38), Hex(0xfbfbf6), Hex(0x1e2430), false};
    Canvas c(kCellW * 26, kCellH);
    const int capHeight = font.Render("H").top;
    for (int i = 0; i < 26; ++i) {
        const Coverage glyph = font.Render(std::string(1, static_cast<char>('A' + i)));
        PaintSlab(c, i * kCellW, given ? slate : wood, glyph, capHeight, 300 + i);
    }
    return c;
}

}  // namespace art
