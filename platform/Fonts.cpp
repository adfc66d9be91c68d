// Fonts through FreeType: glyphs rendered on first use, bold and italic synthesised
// where the face lacks them, monochrome unless smooth.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>

#include "platform/Internal.h"

// The first and one-past-last bytes of the font built into the program; DefaultFont takes their
// difference as the face's size in bytes.
extern "C" const unsigned char sudoku_default_font_begin[];
extern "C" const unsigned char sudoku_default_font_end[];

// Owns one FreeType face and the file bytes it was made from. The destructor body runs before the
// members are destroyed, so the face is closed before file can release the bytes that a memory
// face still reads.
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
    // Made once, on the first call; if FreeType cannot start it stays null, and every caller
    // checks it before making a face, so LoadImageFont then gives null and DefaultFont a font
    // without a face.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Whole pixels of 26.6 values, within [lo, hi]: a broken face's metrics can be far
// beyond anything the window shows, or an int.
int Round26(FT_Pos value, int lo, int hi) {
    // Adds half a pixel before dropping the 6 fraction bits: 100 (1.5625 px) gives (100 + 32) >> 6
    // = 2; Ceil26 adds 63 instead, so 65 gives 2 while 64 gives 1.
    return static_cast<int>(std::clamp<FT_Pos>((value + 32) >> 6, lo, hi));
}
int Ceil26(FT_Pos value, int lo, int hi) {
    return static_cast<int>(std::clamp<FT_Pos>((value + 63) >> 6, lo, hi));
}

TImageFont MakeFont(const std::shared_ptr<FontFace>& holder, const std::string& path, int pixelSize,
                    int style) {
    FT_Face face = holder->face;
    // A size below 1 is raised to 1, so the face is always set to at least one pixel.
    if (pixelSize < 1) pixelSize = 1;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    auto font = std::make_shared<FontData>();
    font->path = path;
    font->pixelSize = pixelSize;
    font->style = style;
    font->smooth = (style & SMOOTHFONT) != 0;
    // Bold and italic are synthesised only when asked for and the face's own style flags lack
    // them; GlyphOf reads these two flags while loading each glyph.
    font->synthBold = (style & BOLDFONT) && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    font->synthItalic = (style & ITALICFONT) && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    // The ascender stays within plus or minus the glyph reach and the line height within 1..reach,
    // so text boxes built from them are never zero-high or wildly large.
    const int reach = GlyphReach(*font);
    font->ascender = Ceil26(face->size->metrics.ascender, -reach, reach);
    font->lineHeight = Round26(face->size->metrics.height, 1, reach);
    font->face = holder;
    return font;
}

}  // namespace

FontData::~FontData() = default;

TImageFont LoadImageFont(const std::string& path, int pixelSize, int style) {
    if (!Library()) return nullptr;
    auto holder = std::make_shared<FontFace>();
    holder->file = ReadFontFile(path);
    // A missing, non-regular, unreadable or empty file gives null before any face is made.
    if (!holder->file || holder->file->bytes.empty()) return nullptr;
    // A face of its own for each font: a face holds one size at a time.
    FT_Face face = nullptr;
    // The face reads straight from holder->file's bytes, which holder keeps alive for as long as
    // the face; on failure holder goes with a null face and its destructor has nothing to close.
    if (FT_New_Memory_Face(Library(), holder->file->bytes.data(),
                           static_cast<FT_Long>(holder->file->bytes.size()), 0, &face) != 0)
        return nullptr;
    holder->face = face;
    return MakeFont(holder, path, pixelSize, style);
}

const TImageFont& DefaultFont() {
    // Made on first use and kept for the run; its empty path is how draw calls name the built-in
    // font.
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
        // With no face, GlyphOf hands back each glyph as default-made, yet the font still has a
        // line height and ascender of kDefaultFontSize for layout.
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
    // A null font in the state means none was set, and the built-in one is used.
    const TImageFont& font = State().font ? State().font : DefaultFont();
    return *font;
}

int TextWidth(const std::string& utf8) {
    return MeasureText(CurrentFont(), utf8);
}
// The line height of the current font for any text, the empty string included.
int TextHeight(const std::string& /*utf8*/) {
    return CurrentFont().lineHeight;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // A malformed sequence becomes one U+FFFD: a bad lead byte skips one byte, and a cut-off
    // sequence skips its lead and the continuation bytes read. For example "\xE2\x82" at the end
    // gives one U+FFFD and moves on two bytes; the overlong "\xC0\x80" decodes to 0, falls below
    // kMin[1] and gives U+FFFD.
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
        // The lead byte keeps 5, 4 or 3 payload bits: 0x3F >> 1 = 0x1F, >> 2 = 0x0F, >> 3 = 0x07.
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

namespace {

// The part of a rendered bitmap, placed at (left, top) from the pen, that lies within
// reach of the pen, as the glyph's coverage.
void CopyCoverage(const FT_Bitmap& bitmap, int left, int top, int reach, Glyph& glyph) {
    // Positions are clamped first so a glyph that ends up with nothing inside the box still has a
    // bounded place.
    glyph.left = std::clamp(left, -reach, reach);
    glyph.top = std::clamp(top, -reach, reach);
    // Columns run right from the pen and top counts rows above the baseline; with reach 20, left
    // -25 and width 10, x0 = 5 and x1 = 10, so 5 columns are kept and left becomes -20.
    const int x0 = std::max(0, -reach - left);
    const int y0 = std::max(0, top - reach);
    const int x1 = std::min(static_cast<int>(bitmap.width), reach - left);
    const int y1 = std::min(static_cast<int>(bitmap.rows), top + reach);
    if (x1 <= x0 || y1 <= y0) return;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = left + x0;
    glyph.top = top - y0;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y0 + y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const int bx = x0 + x;
            std::uint8_t value;
            // Monochrome rows pack eight pixels per byte, highest bit first; a set bit is full
            // coverage 255.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[bx >> 3] & (0x80 >> (bx & 7))) ? 255 : 0;
            else
                value = row[bx];
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = value;
        }
    }
}

// An outline reaching beyond the glyph box: only the part within it is rendered, into a
// bitmap of our own, so that FreeType never makes the whole of a huge glyph.
bool RenderClipped(const FontData& font, FT_Outline& outline, const FT_BBox& box, int reach,
                   Glyph& glyph) {
    // The box is in 26.6 units: minimums are floored, maximums ceiled, then each is cut to plus or
    // minus reach pixels.
    const long left = std::max<long>(-reach, box.xMin >> 6);
    const long right = std::min<long>(reach, (box.xMax + 63) >> 6);
    const long bottom = std::max<long>(-reach, box.yMin >> 6);
    const long top = std::min<long>(reach, (box.yMax + 63) >> 6);
    if (right <= left || top <= bottom) return true;  // nothing of it within reach
    FT_Bitmap bitmap{};
    bitmap.width = static_cast<unsigned>(right - left);
    bitmap.rows = static_cast<unsigned>(top - bottom);
    bitmap.pixel_mode = font.smooth ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    bitmap.num_grays = font.smooth ? 256 : 2;
    bitmap.pitch = static_cast<int>(font.smooth ? bitmap.width : (bitmap.width + 7) / 8);
    std::vector<unsigned char> pixels(static_cast<size_t>(bitmap.pitch) * bitmap.rows, 0);
    bitmap.buffer = pixels.data();
    // The bitmap's bottom-left corner is the outline's origin.
    FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
    // On failure the glyph keeps no advance, as GlyphOf sets it only on success.
    if (FT_Outline_Get_Bitmap(Library(), &outline, &bitmap) != 0) return false;
    CopyCoverage(bitmap, static_cast<int>(left), static_cast<int>(top), reach, glyph);
    return true;
}

}  // namespace

int GlyphReach(const FontData& font) {
    // The reach grows with the pixel size and is clamped to 1..kMaxGlyphReach.
    return std::clamp(kGlyphReachEms * font.pixelSize, 1, kMaxGlyphReach);
}

// Glyphs are cached per font and code point. The entry is made before loading, so a code point
// that fails to load stays cached as it is and is not tried again.
const Glyph& GlyphOf(FontData& font, std::uint32_t codePoint) {
    auto found = font.glyphs.find(codePoint);
    if (found != font.glyphs.end()) return found->second;
    Glyph& glyph = font.glyphs[codePoint];
    if (!font.face || !font.face->face) return glyph;
    FT_Face face = font.face->face;
    // Embedded bitmaps are skipped so an outline is loaded, which the synthesised styles and
    // clipping both need.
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
    const int reach = GlyphReach(font);
    const int advance = Round26(slot->advance.x + extraAdvance, 0, reach);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // Outlines reaching past reach * 64 in 26.6 units are rendered only in part, clipped to
        // the reach box.
        const FT_Pos limit = static_cast<FT_Pos>(reach) * 64;
        if (box.xMin < -limit || box.xMax > limit || box.yMin < -limit || box.yMax > limit) {
            if (RenderClipped(font, slot->outline, box, reach, glyph)) glyph.advance = advance;
            return glyph;
        }
    }
    if (FT_Render_Glyph(slot, font.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return glyph;
    CopyCoverage(slot->bitmap, slot->bitmap_left, slot->bitmap_top, reach, glyph);
    glyph.advance = advance;
    return glyph;
}

int MeasureText(FontData& font, const std::string& utf8) {
    int width = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) width += GlyphOf(font, cp).advance;
    return width;
}

namespace {

// Beyond any window, and far from overflowing when a picture's size is worked out.
constexpr long long kFarAway = 1 << 28;

int Near(long long value) {
    return static_cast<int>(std::clamp(value, -kFarAway, kFarAway));
}

}  // namespace

TextArea TextInk(FontData& font, const std::string& utf8) {
    // Glyph boxes may stick out of the advance box.
    long long minX = 0, maxX = 0, minY = 0, maxY = font.lineHeight;
    long long pen = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        const Glyph& g = GlyphOf(font, cp);
        if (g.width > 0 && g.height > 0) {
            minX = std::min(minX, pen + g.left);
            maxX = std::max(maxX, pen + g.left + g.width);
            minY = std::min<long long>(minY, font.ascender - g.top);
            maxY = std::max<long long>(maxY, font.ascender - g.top + g.height);
        }
        pen += g.advance;
    }
    // The pen after the last glyph widens the box, so trailing spaces count.
    maxX = std::max(maxX, pen);
    return {Near(minX), Near(minY), Near(maxX), Near(maxY)};
}

TextArea TextPartShown(const TextArea& ink, int x, int y, int width, int height) {
    // Ink that fits in the window's size is kept whole wherever it lies. Otherwise it is cut to
    // the window: text at x = -100 with ink 0..2000 in a 640-wide window keeps 100..740.
    if (ink.x1 - ink.x0 <= width && ink.y1 - ink.y0 <= height) return ink;
    // The window, seen from the text's top-left position.
    const long long left = -static_cast<long long>(x), top = -static_cast<long long>(y);
    TextArea part;
    part.x0 = Near(std::max<long long>(ink.x0, left));
    part.y0 = Near(std::max<long long>(ink.y0, top));
    part.x1 = Near(std::min<long long>(ink.x1, left + width));
    part.y1 = Near(std::min<long long>(ink.y1, top + height));
    // A cut that leaves nothing gives the default area.
    return part.Empty() ? TextArea{} : part;
}

TextBitmap RenderText(FontData& font, const std::string& utf8, const TextArea& area) {
    TextBitmap out;
    // Coverage is laid out from the area's top-left; where glyphs overlap the larger value wins,
    // so coverage never exceeds 255.
    if (area.Empty()) return out;
    out.width = area.x1 - area.x0;
    out.height = area.y1 - area.y0;
    out.offsetX = area.x0;
    out.offsetY = area.y0;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    long long pen = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        const Glyph& g = GlyphOf(font, cp);
        // The glyph's place in the picture, and the part of it within.
        const long long ox = pen + g.left - area.x0;
        const long long oy = static_cast<long long>(font.ascender) - g.top - area.y0;
        pen += g.advance;
        // The sums are done in long long; a glyph wholly outside is skipped, which leaves gx and
        // gy within the picture's size plus one glyph, safe for int.
        if (ox >= out.width || oy >= out.height || ox + g.width <= 0 || oy + g.height <= 0)
            continue;
        const int gx = static_cast<int>(ox), gy = static_cast<int>(oy);
        const int x0 = std::max(0, -gx), x1 = std::min(g.width, out.width - gx);
        const int y0 = std::max(0, -gy), y1 = std::min(g.height, out.height - gy);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* dst = &out.coverage[static_cast<size_t>(gy + y) * out.width];
            const std::uint8_t* src = &g.coverage[static_cast<size_t>(y) * g.width];
            for (int x = x0; x < x1; ++x) dst[gx + x] = std::max(dst[gx + x], src[x]);
        }
    }
    return out;
}
