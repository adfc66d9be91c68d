// What the platform's objects hold, and the platform's own state, shared by the
// platform's source files (game code sees only the handles of Platform.h).
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Device.h"
#include "platform/Platform.h"

// Whatever a device keeps beside an object (textures, mixer chunks). The device that
// made it releases it; the object only owns it.
struct DeviceCache {
    virtual ~DeviceCache() = default;
};

// Makes elements without a value: a buffer about to be overwritten by a read or a decoder
// is not cleared first (for large files that is a second pass over fresh pages).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>& /*other*/) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
// Pixels as a decoder writes them: every one is written before it is read.
using ArgbPixels = std::vector<std::uint32_t, UninitializedAllocator<std::uint32_t>>;

// The decoded pixels of all live images together are held to this many, whatever their
// files claim: 64 MiB of ARGB words. The bundled images take under 3 Mi of them.
constexpr std::int64_t kMaxImagePixelsTotal = 16 * 1024 * 1024;

// An image's share of that budget: taken for the size its file's header claims, before a
// pixel is decoded, and given back when the image goes.
class PixelShare {
  public:
    PixelShare() = default;
    PixelShare(const PixelShare&) = delete;
    PixelShare& operator=(const PixelShare&) = delete;
    ~PixelShare();
    // False, taking nothing, when fewer pixels are left.
    bool Take(std::int64_t pixels);

  private:
    std::int64_t pixels_ = 0;
};
// What the live images leave of kMaxImagePixelsTotal.
std::int64_t ImagePixelsLeft();

// A decoded image: the whole picture, cut into equal cells.
struct ImageData {
    std::string path;
    int pixelWidth = 0, pixelHeight = 0;  // of the whole picture
    // pixelWidth * pixelHeight words 0xAARRGGBB, row by row: the format of the SDL
    // device's textures, so they go up as they are. Masked pixels are 0. A device frees
    // them once its texture holds them when the image is reloadable.
    mutable ArgbPixels argb;
    bool reloadable = false;  // decoded from the file at path: ReloadPixels gives them again
    bool masked = false;      // and masked with this colour when loaded
    int maskR = 0, maskG = 0, maskB = 0;
    int cellWidth = 0, cellHeight = 0;
    int cellsPerRow = 1;
    int firstCell = 0;
    int cellCount = 1;
    bool opaque = false;  // no pixel is even partly transparent: drawn without blending
    mutable std::unique_ptr<DeviceCache> cache;
    PixelShare share;  // held while the image lives, also once a texture holds its pixels

    // Top-left pixel of frame n (0 <= n < cellCount) in the picture.
    int FrameX(int frame) const { return (firstCell + frame) % cellsPerRow * cellWidth; }
    int FrameY(int frame) const { return (firstCell + frame) / cellsPerRow * cellHeight; }
};

// Decodes a PNG (by its signature) or a BMP into RGBA; false when it cannot. Takes
// nothing from the budget: no image holds the pixels.
bool DecodeImageFile(const std::string& path, int& width, int& height,
                     std::vector<std::uint8_t>& rgba);
// Decodes a reloadable image's file again into argb, masked as when it was loaded, on the
// share it already holds; false when that fails or the file's header no longer claims the
// image's size.
bool ReloadPixels(const ImageData& image);

// One rendered glyph: 8-bit coverage, placed relative to the pen on the baseline.
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset: right of the pen, above the baseline
    int advance = 0;        // whole pixels, the same for measuring and drawing
    std::vector<std::uint8_t> coverage;
};

// Coverage of a whole text line. Pixel (0, 0) lies at (offsetX, offsetY) from the
// text's top-left position.
struct TextBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<std::uint8_t> coverage;
};

struct FontFace;  // FreeType face, kept out of this header

struct FontData {
    std::string path;  // "" for the built-in font
    int pixelSize = 0;
    int style = 0;
    bool synthBold = false;
    bool synthItalic = false;
    bool smooth = true;
    int ascender = 0;    // pixels above the baseline
    int lineHeight = 0;  // TextHeight
    std::shared_ptr<FontFace> face;
    std::map<std::uint32_t, Glyph> glyphs;
    mutable std::unique_ptr<DeviceCache> cache;

    ~FontData();
};

// What a glyph can take: its bitmap keeps only what lies within GlyphReach pixels of the
// pen on the baseline, either way, and its advance is at most as far. Ascender and line
// height are as bounded. A few ems, and never more than the window shows.
constexpr int kGlyphReachEms = 4;
constexpr int kMaxGlyphReach = 768;
int GlyphReach(const FontData& font);
// The glyph of a code point, rendered on first use.
const Glyph& GlyphOf(FontData& font, std::uint32_t codePoint);
// The code points of UTF-8 text; broken sequences give U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);
int MeasureText(FontData& font, const std::string& utf8);
// Pixels of a text from its top-left position: x0 <= x < x1, y0 <= y < y1.
struct TextArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    auto operator<=>(const TextArea&) const = default;
};
// All that a text may ink: its glyphs' boxes and its line (the advances by the line
// height).
TextArea TextInk(FontData& font, const std::string& utf8);
// The part of a text with that ink, drawn at (x, y), that a window of width x height
// needs: all of it when it is no larger than the window, so that one picture serves
// wherever it is drawn; of a larger one only what falls within the window there.
TextArea TextPartShown(const TextArea& ink, int x, int y, int width, int height);
// The coverage of a text within an area (TextInk for the whole of it).
TextBitmap RenderText(FontData& font, const std::string& utf8, const TextArea& area);
// The built-in font at its default size, made once.
const TImageFont& DefaultFont();

struct SoundData {
    std::string path;
    mutable std::unique_ptr<DeviceCache> cache;
};
// The bytes of a file read whole.
using FileBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// The bytes of a WAV file whose format and converted length are within the bounds that
// the mixer can take; false for any other file. A data chunk that claims more bytes
// than the file holds is cut to those it holds. Both decoders read sounds through it.
bool ReadWavFile(const std::string& path, FileBytes& bytes);
// True when the file decodes as a WAV sound; a device without audio uses it to tell a
// silent sound from a missing or broken file.
bool WavFileLoads(const std::string& path);

// The whole of a regular file of at most maxBytes, read without waiting on anything;
// false for anything else (missing, a folder, a FIFO, a device, a larger file) or when
// it cannot be read. The sound is read through it; fonts through ReadFontFile and images
// as they are decoded, through OpenAssetFile, each kind with its own limit.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, FileBytes& bytes);
constexpr std::size_t kMaxImageFileBytes = 64u << 20;
constexpr std::size_t kMaxFontFileBytes = 32u << 20;
constexpr std::size_t kMaxSoundFileBytes = 8u << 20;

// A font file's bytes, shared by all the fonts made from it: the game loads one file at
// several sizes. A file that changed since it was read is read again.
struct FontFile {
    FileBytes bytes;
    std::array<std::uint64_t, 4> stamp{};  // device, inode, size and time of change when read
};
// The bytes of a font file within kMaxFontFileBytes, Null when it cannot be read.
std::shared_ptr<const FontFile> ReadFontFile(const std::string& path);

// A regular file of at most maxBytes, opened for reading as ReadWholeFile reads one;
// nullptr for anything else. It may still grow while it is read: a reader counts the
// bytes and stops at maxBytes.
std::FILE* OpenAssetFile(const std::string& path, std::size_t maxBytes);

struct FileStream {
    std::FILE* file = nullptr;
    ~FileStream();
};
// ReadLine calls so far, over all streams: what reading the board files cost (tests).
long long& LinesRead();

// ---- platform state ----
struct MouseState {
    int x = 0, y = 0;
    bool down[4] = {false, false, false, false};
    int hits[4] = {0, 0, 0, 0};
};

struct PlatformState {
    std::string title;
    int width = 1024, height = 768;  // the game's window, also before one is opened
    int clsR = 0, clsG = 0, clsB = 0;
    DrawState draw;
    float alpha = 1.0f;  // as set, clamped when drawing
    int maskR = 0, maskG = 0, maskB = 0;
    TImageFont font;  // Null: the built-in font
    MouseState mouse;
};

// Milliseconds of the system's monotonic clock (time since boot), wrapping in 32 bits.
int SystemMilliseconds();

PlatformState& State();
void ResetPlatformState();
// Takes in what the device reports at a frame.
void TakeMouseInput(const MouseInput& input);
// The current font, never Null.
FontData& CurrentFont();
