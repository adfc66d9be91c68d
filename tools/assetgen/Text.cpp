/*
 * Wraps a FreeType library and face that Open creates and the destructor releases, and renders one
 * line of single-byte characters into a single cropped coverage bitmap. Render moves a pen along
 * the line with the baseline at y = 0. It keeps each glyph's bitmap and the bounding box of all
 * ink, then copies every piece into one buffer offset by that box, so the result's origin is the
 * ink's top-left corner.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

namespace art {

Font::~Font() {
    // The face is released before the library it was made from.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Font::Open(const std::string& path, int pixelSize) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "FreeType does not start";
        return false;
    }
    // Stored at once, so the destructor still releases the library when opening the face or
    // setting its size fails afterwards.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error_ = "cannot open the font " + path;
        return false;
    }
    face_ = face;
    // A zero width asks FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error_ = "the font " + path + " has no size " + std::to_string(pixelSize);
        return false;
    }
    return true;
}

Coverage Font::Render(const std::string& text) const {
    FT_Face face = static_cast<FT_Face>(face_);
    struct Piece {
        int x, y, w, h;
        std::vector<std::uint8_t> bits;
    };
    std::vector<Piece> pieces;
    int pen = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (unsigned char ch : text) {
        // A character FreeType cannot load is skipped and moves the pen not at all.
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // y is minus bitmap_top, so rows above the baseline are negative and the baseline row is
        // 0.
        Piece p{pen + g->bitmap_left,
                -g->bitmap_top,
                static_cast<int>(g->bitmap.width),
                static_cast<int>(g->bitmap.rows),
                {}};
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.bits.push_back(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        // An empty bitmap, such as a space's, stays out of the box but still advances the pen
        // below.
        if (p.w > 0 && p.h > 0) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x + p.w);
            maxY = std::max(maxY, p.y + p.h);
            pieces.push_back(std::move(p));
        }
        // The advance is in 26.6 fixed point, so a shift by 6 gives whole pixels: 1472 becomes 23.
        pen += static_cast<int>(g->advance.x >> 6);
    }
    Coverage out;
    // Text with no ink gives a 0 x 0 coverage with no values.
    if (pieces.empty()) return out;
    out.width = maxX - minX;
    out.height = maxY - minY;
    // With the highest ink 23 rows above the baseline, minY is -23 and top is 23.
    out.top = -minY;
    out.values.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const Piece& p : pieces) {
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                auto& v = out.values[static_cast<std::size_t>(p.y - minY + y) * out.width +
                                     (p.x - minX + x)];
                // Where glyphs overlap, the stronger coverage wins.
                v = std::max<std::uint8_t>(v, p.bits[static_cast<std::size_t>(y) * p.w + x]);
            }
        }
    }
    return out;
}

}  // namespace art
