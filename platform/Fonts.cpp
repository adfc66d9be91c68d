// Fonts through FreeType: glyphs rendered on first use, bold and italic synthesised
// where the face lacks them, monochrome unless smooth.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>

#include "platform/Internal.h"

extern "C" const unsigned char sudoku_default_font_begin[];
extern "C" const unsigned char sudoku_default_font_end[];

struct FontFace {
    FT_Face face = nullptr;
    std::shared_ptr<const FontFile> file;  // a face made from memory reads it as long as it lives
    ~FontFace() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

constexpr int kDefaultFontSize = 14;

// Never released: faces may be freed by static destructors after any other cleanup.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

int Round26(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}
int Ceil26(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

TImageFont MakeFont(const std::shared_ptr<FontFace>& holder, const std::string& path, int pixelSize,
                    int style) {
    FT_Face face = holder->face;
    if (pixelSize < 1) pixelSize = 1;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    auto font = std::make_shared<FontData>();
    font->path = path;
    font->pixelSize = pixelSize;
    font->style = style;
    font->smooth = (style & SMOOTHFONT) != 0;
    font->synthBold = (style & BOLDFONT) && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    font->synthItalic = (style & ITALICFONT) && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    font->ascender = Ceil26(face->size->metrics.ascender);
    font->lineHeight = std::max(1, Round26(face->size->metrics.height));
    font->face = holder;
    return font;
}

}  // namespace

FontData::~FontData() = default;

TImageFont LoadImageFont(const std::string& path, int pixelSize, int style) {
    if (!Library()) return nullptr;
    auto holder = std::make_shared<FontFace>();
    holder->file = ReadFontFile(path);
    if (!holder->file || holder->file->bytes.empty()) return nullptr;
    // A face of its own for each font: a face holds one size at a time.
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), holder->file->bytes.data(),
                           static_cast<FT_Long>(holder->file->bytes.size()), 0, &face) != 0)
        return nullptr;
    holder->face = face;
    return MakeFont(holder, path, pixelSize, style);
}

const TImageFont& DefaultFont() {
    static TImageFont font = [] {
        TImageFont made;
        FT_Face face = nullptr;
        const long size = sudoku_default_font_end - sudoku_default_font_begin;
        if (Library() &&
            FT_New_Memory_Face(Library(), sudoku_default_font_begin, size, 0, &face) == 0) {
            auto holder = std::make_shared<FontFace>();
            holder->face = face;
            made = MakeFont(holder, "", kDefaultFontSize, SMOOTHFONT);
        }
        if (!made) {
            // Without FreeType there is no text; keep a font that measures but draws nothing.
            made = std::make_shared<FontData>();
            made->pixelSize = kDefaultFontSize;
            made->style = SMOOTHFONT;
            made->lineHeight = kDefaultFontSize;
            made->ascender = kDefaultFontSize;
        }
        return made;
    }();
    return font;
}

void SetImageFont(const TImageFont& font) {
    State().font = font;
}

FontData& CurrentFont() {
    const TImageFont& font = State().font ? State().font : DefaultFont();
    return *font;
}

int TextWidth(const std::string& utf8) {
    return MeasureText(CurrentFont(), utf8);
}
int TextHeight(const std::string& /*utf8*/) {
    return CurrentFont().lineHeight;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (j <= static_cast<size_t>(extra)) {
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += j;
    }
    return out;
}

const Glyph& GlyphOf(FontData& font, std::uint32_t codePoint) {
    auto found = font.glyphs.find(codePoint);
    if (found != font.glyphs.end()) return found->second;
    Glyph& glyph = font.glyphs[codePoint];
    if (!font.face || !font.face->face) return glyph;
    FT_Face face = font.face->face;
    const FT_Int32 load =
        FT_LOAD_NO_BITMAP | (font.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(face, codePoint, load) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos extraAdvance = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (font.synthItalic) {
            FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (font.synthBold) {
            // The same strength as FreeType's own emboldening: 1/24 of the em.
            const FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(&slot->outline, strength);
            extraAdvance = strength;
        }
    }
    if (FT_Render_Glyph(slot, font.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = Round26(slot->advance.x + extraAdvance);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            std::uint8_t value;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                value = row[x];
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

int MeasureText(FontData& font, const std::string& utf8) {
    int width = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) width += GlyphOf(font, cp).advance;
    return width;
}

TextBitmap RenderText(FontData& font, const std::string& utf8) {
    const std::vector<std::uint32_t> points = DecodeUtf8(utf8);
    // First the extent of all glyph boxes, which may stick out of the advance box.
    int minX = 0, maxX = 0, minY = 0, maxY = font.lineHeight;
    int pen = 0;
    for (std::uint32_t cp : points) {
        const Glyph& g = GlyphOf(font, cp);
        if (g.width > 0 && g.height > 0) {
            minX = std::min(minX, pen + g.left);
            maxX = std::max(maxX, pen + g.left + g.width);
            minY = std::min(minY, font.ascender - g.top);
            maxY = std::max(maxY, font.ascender - g.top + g.height);
        }
        pen += g.advance;
    }
    maxX = std::max(maxX, pen);
    TextBitmap out;
    out.width = maxX - minX;
    out.height = maxY - minY;
    out.offsetX = minX;
    out.offsetY = minY;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    pen = 0;
    for (std::uint32_t cp : points) {
        const Glyph& g = GlyphOf(font, cp);
        const int ox = pen + g.left - minX;
        const int oy = font.ascender - g.top - minY;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                std::uint8_t& dst = out.coverage[static_cast<size_t>(oy + y) * out.width + ox + x];
                dst = std::max(dst, g.coverage[static_cast<size_t>(y) * g.width + x]);
            }
        }
        pen += g.advance;
    }
    return out;
}
