// Loading images: PNG through libpng, BMP through SDL's reader, masked with the mask
// colour at load time.
#include <SDL.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/Internal.h"

namespace {

// A header may claim any size, and the decoders allocate what it claims: PNG and BMP
// are both held to this before any pixel is read.
constexpr std::int64_t kMaxSide = 65535;
constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

bool SizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

// The pixels of all live images: what their shares hold.
std::int64_t pixelsTaken = 0;

// Asked once a header's size is known, before any pixel is decoded: whether an image of
// that size may be decoded.
using SizeCheck = std::function<bool(int width, int height)>;

// An open image file, read no further than its limit however far it has grown since it
// was opened.
struct AssetReader {
    std::size_t limit = kMaxImageFileBytes;
    std::FILE* file = nullptr;
    std::size_t at = 0;  // the file's position

    explicit AssetReader(const std::string& path) : file(OpenAssetFile(path, limit)) {}
    ~AssetReader() {
        if (file) std::fclose(file);
    }
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    // Up to count bytes, none of them past the limit.
    std::size_t Read(void* out, std::size_t count) {
        if (at > limit) return 0;
        const std::size_t got = std::fread(out, 1, std::min(count, limit - at), file);
        at += got;
        return got;
    }
    bool Seek(std::int64_t offset, int whence) {
        if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return false;
        const off_t now = ftello(file);
        if (now < 0) return false;
        at = static_cast<std::size_t>(now);
        return true;
    }
};

void PngError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Running out of the file, or to its limit, is a read error.
void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<AssetReader*>(png_get_io_ptr(png));
    if (reader->Read(out, count) != count) png_error(png, "Read Error");
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Reads the header and asks for 8-bit RGBA. Only the expansion: no gamma or colour
// conversion, so every pixel keeps its stored value and the mask sees that. libpng
// leaves by longjmp, so nothing in here may need a destructor.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(*width) * 4;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// The signature has been read from the file already.
bool DecodePng(AssetReader& file, const SizeCheck& check, int& width, int& height,
               ArgbPixels& pixels) {
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!reader.png) return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return false;
    png_set_read_fn(reader.png, &file, ReadPngBytes);
    png_set_sig_bytes(reader.png, 8);

    png_uint_32 w = 0, h = 0;
    if (!ReadPngHeader(reader.png, reader.info, &w, &h) || !SizeAllowed(w, h) ||
        !check(static_cast<int>(w), static_cast<int>(h)))
        return false;
    ArgbPixels decoded(static_cast<size_t>(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&decoded[static_cast<size_t>(y) * w]);
    if (!ReadPngRows(reader.png, rows.data())) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    pixels = std::move(decoded);
    return true;
}

// Seen from SDL, the file through its reader: a BMP is held to the same limit.
AssetReader& ReaderOf(SDL_RWops* rw) {
    return *static_cast<AssetReader*>(rw->hidden.unknown.data1);
}
Sint64 RwSize(SDL_RWops* rw) {
    struct stat info;
    return fstat(fileno(ReaderOf(rw).file), &info) == 0 ? info.st_size : -1;
}
static_assert(RW_SEEK_SET == SEEK_SET && RW_SEEK_CUR == SEEK_CUR && RW_SEEK_END == SEEK_END,
              "SDL's origins of a seek are stdio's");
Sint64 RwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    AssetReader& reader = ReaderOf(rw);
    return reader.Seek(offset, whence) ? static_cast<Sint64>(reader.at) : -1;
}
size_t RwRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    AssetReader& reader = ReaderOf(rw);
    const size_t want = std::min(count, (reader.limit - std::min(reader.at, reader.limit)) / size);
    return reader.Read(out, want * size) / size;
}
size_t RwWrite(SDL_RWops* /*rw*/, const void* /*in*/, size_t /*size*/, size_t /*count*/) {
    SDL_SetError("an image file is only read");
    return 0;
}
int RwClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);  // the reader keeps the file
    return 0;
}

SDL_RWops* RwOver(AssetReader& reader) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = RwSize;
    rw->seek = RwSeek;
    rw->read = RwRead;
    rw->write = RwWrite;
    rw->close = RwClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &reader;
    return rw;
}

// Whether the size a BMP header claims is allowed, and then by the check; that size in
// width and height. SDL makes and clears the whole surface the header asks for before
// it reads a pixel, even for a file cut short.
bool BmpSizeAllowed(SDL_RWops* rw, const SizeCheck& check, int& width, int& height) {
    std::uint8_t h[26] = {};
    const Sint64 start = SDL_RWtell(rw);
    const size_t got = SDL_RWread(rw, h, 1, sizeof h);
    if (start < 0 || SDL_RWseek(rw, start, RW_SEEK_SET) != start) return false;
    auto le16 = [&](int at) { return static_cast<std::uint32_t>(h[at] | h[at + 1] << 8); };
    auto le32 = [&](int at) { return le16(at) | le16(at + 2) << 16; };
    if (got < 22 || h[0] != 'B' || h[1] != 'M') return false;
    std::int64_t w = 0, rows = 0;
    if (le32(14) == 12) {  // OS/2 core header: 16 bits
        w = le16(18);
        rows = le16(20);
    } else {
        if (got < 26) return false;
        w = static_cast<std::int32_t>(le32(18));
        const std::int64_t stored = static_cast<std::int32_t>(le32(22));
        rows = stored < 0 ? -stored : stored;  // negative: rows top-down
    }
    if (!SizeAllowed(w, rows)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(rows);
    return check(width, height);
}

// SDL's surface of a BMP as RGBA words, as SDL_ConvertSurface converts it: copied, not
// blended, and a palette whose alpha is all 0 taken as one without alpha.
bool ConvertInto(SDL_Surface* loaded, std::uint32_t* words) {
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(words, loaded->w, loaded->h, 32,
                                                           loaded->w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!into) return false;
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    if (SDL_Palette* palette = loaded->format->palette) {
        SDL_Color* const end = palette->colors + palette->ncolors;
        if (std::all_of(palette->colors, end, [](const SDL_Color& c) { return c.a == 0; }))
            std::for_each(palette->colors, end, [](SDL_Color& c) { c.a = SDL_ALPHA_OPAQUE; });
    }
    const bool converted = SDL_BlitSurface(loaded, nullptr, into, nullptr) == 0;
    SDL_FreeSurface(into);
    return converted;
}

// SDL's surface converted straight into the pixels: SDL_ConvertSurface would make a third
// copy of the picture, and clear it first.
bool DecodeBmp(AssetReader& file, const SizeCheck& check, int& width, int& height,
               ArgbPixels& pixels) {
    SDL_RWops* rw = RwOver(file);
    if (!rw) return false;
    int w = 0, h = 0;
    if (!BmpSizeAllowed(rw, check, w, h)) {
        SDL_RWclose(rw);
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return false;
    ArgbPixels decoded;
    // The size weighed is the size decoded.
    bool done = loaded->w == w && loaded->h == h;
    if (done) {
        decoded.resize(static_cast<size_t>(w) * h);
        done = ConvertInto(loaded, decoded.data());
    }
    SDL_FreeSurface(loaded);
    if (!done) return false;
    width = w;
    height = h;
    pixels = std::move(decoded);
    return true;
}

// A PNG or a BMP as RGBA bytes, one word a pixel, read as it is decoded.
bool DecodeRgba(const std::string& path, const SizeCheck& check, int& width, int& height,
                ArgbPixels& pixels) {
    AssetReader file(path);
    if (!file.file) return false;
    // By content, not by name: a file is what its first bytes say.
    png_byte signature[8];
    if (file.Read(signature, sizeof signature) == sizeof signature &&
        png_sig_cmp(signature, 0, sizeof signature) == 0)
        return DecodePng(file, check, width, height, pixels);
    return file.Seek(0, SEEK_SET) && DecodeBmp(file, check, width, height, pixels);
}

// Where the channels lie in a word of RGBA bytes, and that word as ARGB.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr int kShiftR = kLittleEndian ? 0 : 24;
constexpr int kShiftG = kLittleEndian ? 8 : 16;
constexpr int kShiftB = kLittleEndian ? 16 : 8;
constexpr std::uint32_t kColourBits = kLittleEndian ? 0x00FFFFFFu : 0xFFFFFF00u;
constexpr std::uint32_t Turned(std::uint32_t word) {
    if constexpr (kLittleEndian)
        return (word & 0xFF00FF00u) | (word << 16 & 0x00FF0000u) | (word >> 16 & 0xFFu);
    else
        return word >> 8 | word << 24;
}
static_assert(Turned(kLittleEndian ? 0x44332211u : 0x11223344u) == 0x44112233u);

// Each word replaced by what f gives for it, in blocks of a fixed count, which the
// compiler takes a vector at a time.
template <class F>
void EachWord(ArgbPixels& words, F f) {
    constexpr std::size_t kBlock = 16;
    std::uint32_t* word = words.data();
    std::uint32_t* const end = word + words.size();
    for (; end - word >= static_cast<std::ptrdiff_t>(kBlock); word += kBlock)
        for (std::size_t i = 0; i < kBlock; ++i) word[i] = f(word[i]);
    for (; word < end; ++word) *word = f(*word);
}

// The file's pixels as ARGB words, the mask colour cleared, turned in place: whole words
// and no branch.
bool DecodeArgb(const ImageData& image, const SizeCheck& check, int& width, int& height,
                ArgbPixels& argb) {
    if (!DecodeRgba(image.path, check, width, height, argb)) return false;
    const auto isByte = [](int value) { return value >= 0 && value <= 255; };
    // A mask colour beyond a byte matches no pixel, and neither does a key with alpha bits.
    const std::uint32_t key =
        image.masked && isByte(image.maskR) && isByte(image.maskG) && isByte(image.maskB)
            ? static_cast<std::uint32_t>(image.maskR) << kShiftR |
                  static_cast<std::uint32_t>(image.maskG) << kShiftG |
                  static_cast<std::uint32_t>(image.maskB) << kShiftB
            : ~kColourBits;
    EachWord(argb,
             [key](std::uint32_t word) { return (word & kColourBits) == key ? 0u : Turned(word); });
    return true;
}

// Every pixel looked at, without a branch: most pictures are opaque.
bool Opaque(const ArgbPixels& argb) {
    constexpr std::size_t kBlock = 16;
    std::uint32_t alphas = 0xFF000000u;
    const std::uint32_t* word = argb.data();
    const std::uint32_t* const end = word + argb.size();
    for (; end - word >= static_cast<std::ptrdiff_t>(kBlock); word += kBlock)
        for (std::size_t i = 0; i < kBlock; ++i) alphas &= word[i];
    for (; word < end; ++word) alphas &= *word;
    return alphas == 0xFF000000u;
}

std::shared_ptr<ImageData> Load(const std::string& path, int flags) {
    auto image = std::make_shared<ImageData>();
    image->path = path;
    image->reloadable = true;
    if (flags == -1 || (flags & MASKEDIMAGE)) {
        const PlatformState& s = State();
        image->masked = true;
        image->maskR = s.maskR;
        image->maskG = s.maskG;
        image->maskB = s.maskB;
    }
    // Past the budget it is an image that cannot be loaded, as a broken file is.
    const SizeCheck take = [&image](int width, int height) {
        return image->share.Take(static_cast<std::int64_t>(width) * height);
    };
    if (!DecodeArgb(*image, take, image->pixelWidth, image->pixelHeight, image->argb))
        return nullptr;
    image->opaque = Opaque(image->argb);
    return image;
}

}  // namespace

PixelShare::~PixelShare() {
    pixelsTaken -= pixels_;
}

bool PixelShare::Take(std::int64_t pixels) {
    if (pixels < 0 || pixels > kMaxImagePixelsTotal - pixelsTaken) return false;
    pixelsTaken += pixels;
    pixels_ += pixels;
    return true;
}

std::int64_t ImagePixelsLeft() {
    return kMaxImagePixelsTotal - pixelsTaken;
}

bool DecodeImageFile(const std::string& path, int& width, int& height,
                     std::vector<std::uint8_t>& rgba) {
    ArgbPixels pixels;
    if (!DecodeRgba(
            path, [](int, int) { return true; }, width, height, pixels))
        return false;
    rgba.resize(pixels.size() * 4);
    std::memcpy(rgba.data(), pixels.data(), rgba.size());
    return true;
}

bool ReloadPixels(const ImageData& image) {
    if (!image.reloadable) return false;
    // Its share is still held; only a file of the same size is decoded again.
    const SizeCheck sameSize = [&image](int width, int height) {
        return width == image.pixelWidth && height == image.pixelHeight;
    };
    int width = 0, height = 0;
    ArgbPixels argb;
    if (!DecodeArgb(image, sameSize, width, height, argb)) return false;
    image.argb = std::move(argb);
    return true;
}

void SetMaskColor(int r, int g, int b) {
    State().maskR = r;
    State().maskG = g;
    State().maskB = b;
}

TImage LoadImage(const std::string& path, int flags) {
    auto image = Load(path, flags);
    if (!image) return nullptr;
    image->cellWidth = image->pixelWidth;
    image->cellHeight = image->pixelHeight;
    return image;
}

TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int flags) {
    if (cellWidth < 1 || cellHeight < 1 || firstCell < 0 || cellCount < 1) return nullptr;
    auto image = Load(path, flags);
    if (!image) return nullptr;
    const long long columns = image->pixelWidth / cellWidth;
    const long long cells = columns * (image->pixelHeight / cellHeight);
    if (static_cast<long long>(firstCell) + cellCount > cells) return nullptr;
    image->cellWidth = cellWidth;
    image->cellHeight = cellHeight;
    image->cellsPerRow = static_cast<int>(columns);
    image->firstCell = firstCell;
    image->cellCount = cellCount;
    return image;
}

int ImageWidth(const TImage& image) {
    return NotNull(image)->cellWidth;
}
int ImageHeight(const TImage& image) {
    return NotNull(image)->cellHeight;
}
