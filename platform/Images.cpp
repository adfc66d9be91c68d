// Loading images: PNG through libpng, BMP through SDL's reader, masked with the mask
// colour at load time.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstring>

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

void PngError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The file's bytes as libpng's input; running out is a read error, as for a file.
struct PngSource {
    const FileBytes* bytes = nullptr;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes->size() - source->at) png_error(png, "Read Error");
    std::memcpy(out, source->bytes->data() + source->at, count);
    source->at += count;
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

bool DecodePng(const FileBytes& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    PngReader reader;
    PngSource source{&file, 0};
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!reader.png) return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return false;
    png_set_read_fn(reader.png, &source, ReadPngBytes);

    png_uint_32 w = 0, h = 0;
    if (!ReadPngHeader(reader.png, reader.info, &w, &h) || !SizeAllowed(w, h)) return false;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &pixels[static_cast<size_t>(y) * w * 4];
    if (!ReadPngRows(reader.png, rows.data())) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba = std::move(pixels);
    return true;
}

// Whether the size a BMP header claims is allowed. SDL makes and clears the whole
// surface the header asks for before it reads a pixel, even for a file cut short.
bool BmpSizeAllowed(SDL_RWops* rw) {
    std::uint8_t h[26] = {};
    const Sint64 start = SDL_RWtell(rw);
    const size_t got = SDL_RWread(rw, h, 1, sizeof h);
    if (start < 0 || SDL_RWseek(rw, start, RW_SEEK_SET) != start) return false;
    auto le16 = [&](int at) { return static_cast<std::uint32_t>(h[at] | h[at + 1] << 8); };
    auto le32 = [&](int at) { return le16(at) | le16(at + 2) << 16; };
    if (got < 22 || h[0] != 'B' || h[1] != 'M') return false;
    if (le32(14) == 12) return SizeAllowed(le16(18), le16(20));  // OS/2 core header: 16 bits
    if (got < 26) return false;
    const std::int64_t width = static_cast<std::int32_t>(le32(18));
    const std::int64_t height = static_cast<std::int32_t>(le32(22));
    return SizeAllowed(width, height < 0 ? -height : height);  // negative: rows top-down
}

static_assert(kMaxImageFileBytes <= INT_MAX, "SDL reads memory of an int's size");

bool DecodeBmp(const FileBytes& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (file.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return false;
    if (!BmpSizeAllowed(rw)) {
        SDL_RWclose(rw);
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4], src + y * surface->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_FreeSurface(surface);
    return width > 0 && height > 0;
}

bool IsPng(const FileBytes& file) {
    return file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0;
}

// The file's pixels as ARGB words, the mask colour cleared, in one pass.
bool DecodeArgb(const ImageData& image, int& width, int& height, std::vector<std::uint32_t>& argb) {
    std::vector<std::uint8_t> rgba;
    if (!DecodeImageFile(image.path, width, height, rgba)) return false;
    argb.resize(rgba.size() / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        const bool mask =
            image.masked && p[0] == image.maskR && p[1] == image.maskG && p[2] == image.maskB;
        argb[i] = mask ? 0u
                       : static_cast<std::uint32_t>(p[3]) << 24 |
                             static_cast<std::uint32_t>(p[0]) << 16 |
                             static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return true;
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
    if (!DecodeArgb(*image, image->pixelWidth, image->pixelHeight, image->argb)) return nullptr;
    image->opaque = std::all_of(image->argb.begin(), image->argb.end(),
                                [](std::uint32_t p) { return p >> 24 == 255; });
    return image;
}

}  // namespace

bool DecodeImageFile(const std::string& path, int& width, int& height,
                     std::vector<std::uint8_t>& rgba) {
    FileBytes file;
    if (!ReadWholeFile(path, kMaxImageFileBytes, file)) return false;
    // By content, not by name: a file is what its first bytes say.
    return IsPng(file) ? DecodePng(file, width, height, rgba)
                       : DecodeBmp(file, width, height, rgba);
}

bool ReloadPixels(const ImageData& image) {
    if (!image.reloadable) return false;
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    if (!DecodeArgb(image, width, height, argb) || width != image.pixelWidth ||
        height != image.pixelHeight)
        return false;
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
