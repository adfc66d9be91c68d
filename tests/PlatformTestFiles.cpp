/*
 * Builds the files and processes the platform tests need. ScratchDir owns a fresh temporary
 * folder. The image writers produce PNGs through libpng's simplified API, through its row-by-row
 * writer for a single grey, or 24-bit BMPs through an SDL surface. OneBitBmp, RiffChunk,
 * PcmFormatChunk and RiffWave assemble byte strings in memory, for a caller to pass to
 * ScratchDir::Write. InForkedChild runs work in a child process. PeakKiB and ResetPeak read and
 * restart the VmHWM figure of whichever process calls them, so called inside the child they
 * measure only the child.
 */
#include "tests/PlatformTestFiles.h"

#include <SDL.h>
#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDir::ScratchDir() {
    // mkdtemp replaces the trailing six X's in place and creates the folder under a unique name;
    // the string's buffer is writable through data() since C++17.
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps the destructor from throwing when the folder cannot be
    // removed.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    // Truncates any file of that name; write takes the length, so the bytes may hold NULs.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ScratchDir::MakeDir(const std::string& name) const {
    const std::string path = File(name);
    // An already existing folder is no error, and any missing parent folders are made too.
    std::filesystem::create_directories(path);
    return path;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
    png_image image;
    // The simplified API requires the struct zeroed, its opaque pointer null, before version is
    // set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Row stride 0 lets libpng take packed rows of width * 4 bytes, so pixels must hold width *
    // height entries.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

bool WriteBmp(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
    // 24-bit, as paint programs write them: no alpha channel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by pitch, not width * 3, because SDL pads each row to 4 bytes: width
        // 5 uses 15 bytes of a 16-byte pitch.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // The alpha byte of each pixel is dropped.
            const Rgba& p = pixels[static_cast<size_t>(y) * width + x];
            row[x * 3] = p.b;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.r;
        }
    }
    const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<Rgba>& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // begin_read filled in the file's own format; setting RGBA afterwards makes finish_read
    // convert to it.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(static_cast<size_t>(image.width) * image.height);
    // On failure width and height keep their old values, though pixels has already been resized.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

namespace {

// The rows of the picture; libpng leaves by longjmp, so nothing here has a destructor.
bool WriteOneColourRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
                        png_bytep row) {
    // libpng's default error handler longjmps back here, so an error makes this return false; the
    // caller still destroys the structs and closes the file.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, row);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WriteOneColourPng(const std::string& path, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // No error callbacks, so errors take the longjmp into WriteOneColourRows.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If either struct cannot be made, written stays false and no row is written.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One byte a pixel for 8-bit grey, every pixel 128 of 255; the same row is written height
    // times.
    std::vector<png_byte> row(static_cast<size_t>(width), 0x80);
    const bool written = info && WriteOneColourRows(png, info, file, width, height, row.data());
    // Runs on every path, including after a longjmp out of the row writer.
    png_destroy_write_struct(&png, &info);
    // The file is closed before the result is judged; both the close and the writing must succeed.
    return std::fclose(file) == 0 && written;
}

std::string OneBitBmp(int headerSize, int width, int height, bool withRows) {
    std::string b;
    // Little-endian writers; u16 keeps only the low 16 bits, so in the 12-byte header a width of
    // 65536 becomes 0.
    auto u16 = [&](std::uint32_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8 & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Negative heights count by their magnitude; widening to long long keeps std::abs of INT_MIN
    // defined.
    const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(static_cast<long long>(height)));
    // Each row is padded to whole 32-bit words: width 1 gives 4 bytes, width 33 gives 8; a
    // negative width counts as 0.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(std::max(width, 0)) + 31) / 32 * 4;
    const std::uint64_t pixelBytes = withRows ? rowBytes * rows : 0;
    // File header 14 + info header + two palette entries: 14 + 40 + 2 * 4 = 62, or 14 + 12 + 2 * 3
    // = 32.
    const std::uint32_t offset = 14 + headerSize + 2 * (headerSize == 12 ? 3 : 4);
    b += "BM";
    // The sum is taken in 64 bits and only then cut to the 32-bit size field.
    u32(static_cast<std::uint32_t>(offset + pixelBytes));
    u32(0);
    u32(offset);
    if (headerSize == 12) {
        u32(12);
        // Negative values are stored by their low 16 bits, so -1 becomes 0xFFFF.
        u16(static_cast<std::uint32_t>(width));
        u16(static_cast<std::uint32_t>(height));
        u16(1);  // planes
        u16(1);  // bits a pixel
    } else {
        u32(40);
        u32(static_cast<std::uint32_t>(width));
        u32(static_cast<std::uint32_t>(height));
        u16(1);
        u16(1);
        u32(0);  // no compression
        u32(static_cast<std::uint32_t>(pixelBytes));
        // Horizontal and vertical resolution in pixels per metre, about 72 dpi.
        u32(2835);
        u32(2835);
        u32(2);  // colours in the palette
        u32(0);
    }
    // Entry 0 black, entry 1 white; the info header's entries carry a fourth, reserved byte.
    for (const char level : {'\x00', '\xFF'}) {
        b.append(3, level);
        if (headerSize != 12) b += '\0';
    }
    if (withRows) {
        std::string pixels(pixelBytes, '\0');
        const std::uint64_t top = height > 0 ? rows - 1 : 0;  // stored bottom-up unless negative
        // Sets the leftmost bit, the first pixel, to palette index 1 (white); with rows, width and
        // height must be nonzero, since this byte must exist.
        pixels[top * rowBytes] = '\x80';
        b += pixels;
    }
    return b;
}

namespace {

// The low `bytes` bytes of value, least significant first: Le(0x1234, 2) is "\x34\x12".
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

}  // namespace

std::string RiffChunk(const std::string& id, const std::string& body) {
    // The size field counts the body without padding; an odd body gets one zero byte so the next
    // chunk starts at an even offset.
    std::string chunk = id + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2) chunk.push_back('\0');
    return chunk;
}

std::string PcmFormatChunk(int channels, std::uint32_t rate, int bits) {
    // Bytes per sample frame: 2 channels of 16 bits give 4, so 44100 Hz gives a byte rate of
    // 176400.
    const auto frameBytes = static_cast<std::uint32_t>(channels * bits / 8);
    // Format tag 1 is PCM.
    return RiffChunk("fmt ", Le(1, 2) + Le(static_cast<std::uint32_t>(channels), 2) + Le(rate, 4) +
                                 Le(rate * frameBytes, 4) + Le(frameBytes, 2) +
                                 Le(static_cast<std::uint32_t>(bits), 2));
}

std::string RiffWave(const std::string& chunks) {
    std::string file = "RIFF";
    // The RIFF size counts "WAVE" and the chunks, not the 8-byte "RIFF"+size header.
    file += Le(static_cast<std::uint32_t>(4 + chunks.size()), 4);
    file += "WAVE";
    file += chunks;
    return file;
}

int InForkedChild(const std::function<int()>& body) {
    // Flushes all stdio streams so the child cannot write the parent's buffered output a second
    // time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    // _exit skips atexit handlers and stdio flushing in the child, so the parent's static objects
    // and test framework are not torn down twice.
    if (child == 0) _exit(body());
    int status = 0;
    // Retries when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child killed by a signal gives -1; an exit status is its low 8 bits, so body returning -1
    // gives 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long PeakKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}

// Starts the peak anew at what is resident now.
bool ResetPeak() {
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs) return false;
    // Writing "5" is the value the Linux kernel takes to reset the peak resident size to the
    // current one.
    const bool reset = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && reset;
}
