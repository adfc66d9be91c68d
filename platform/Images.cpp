// Loading images: PNG through libpng, BMP through SDL's reader, masked with the mask
// colour at load time.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/Internal.h"

namespace {

bool DecodePng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    // A broken or hostile header must not make us allocate gigabytes.
    constexpr png_uint_32 kMaxPixels = 32u * 1024 * 1024;
    if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535 ||
        image.width * image.height > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba = std::move(pixels);
    return true;
}

bool DecodeBmp(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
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

bool IsPng(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char signature[8] = {};
    const size_t got = std::fread(signature, 1, sizeof signature, f);
    std::fclose(f);
    return got == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0;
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
    // By content, not by name: a file is what its first bytes say.
    return IsPng(path) ? DecodePng(path, width, height, rgba)
                       : DecodeBmp(path, width, height, rgba);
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
