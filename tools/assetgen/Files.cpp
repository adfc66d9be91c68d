/*
 * Writes the generator's pictures and samples to disk. BMP and WAV files are built in memory from
 * little-endian 16- and 32-bit fields and written in one go by Save. PNG goes through libpng's
 * simplified write API from an RGBA buffer made of the canvas's Rgb8 and Alpha8 output. Each
 * writer returns false when the output could not be written.
 */
#include "Files.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace art {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Truncates any existing file. The stream state after the write is the result, so both a failed
// open and a failed write return false.
bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas) {
    const std::uint32_t w = static_cast<std::uint32_t>(canvas.width());
    const std::uint32_t h = static_cast<std::uint32_t>(canvas.height());
    // Rounds each row up to a multiple of four bytes, e.g. width 10 gives 30 bytes, rounded to 32,
    // so each row gets 2 padding bytes.
    const std::uint32_t stride = (w * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * h;
    std::vector<std::uint8_t> out;
    out.reserve(54 + dataSize);
    // File header, then the 40-byte info header.
    out.push_back('B');
    out.push_back('M');
    // Total file size: 14-byte file header, 40-byte info header and pixel data.
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    // Pixel data starts right after the two headers, at 14 + 40.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);  // positive: rows run bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    // Pixels per metre, horizontally and then vertically.
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    const std::vector<std::uint8_t> rgb = canvas.Rgb8();
    for (std::uint32_t row = 0; row < h; ++row) {
        // The canvas stores rows top-down, so the last canvas row is written first.
        const std::uint32_t y = h - 1 - row;
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            // BMP stores each pixel as blue, green, red.
            out.push_back(rgb[i + 2]);
            out.push_back(rgb[i + 1]);
            out.push_back(rgb[i]);
        }
        for (std::uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
    }
    return Save(path, out);
}

bool WritePng(const std::string& path, const Canvas& canvas) {
    const std::vector<std::uint8_t> rgb = canvas.Rgb8();
    const std::vector<std::uint8_t> alpha = canvas.Alpha8();
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        std::memcpy(&rgba[i * 4], &rgb[i * 3], 3);
        rgba[i * 4 + 3] = alpha[i];
    }
    png_image image;
    // The simplified API wants a zeroed structure with only the version, size and format filled
    // in.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work out the stride from the width and the RGBA format.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), image.message);
    // Frees whatever libpng still holds for the image, on success and on failure.
    png_image_free(&image);
    return ok != 0;
}

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    constexpr std::uint32_t kRate = 44100;
    // Two bytes per mono 16-bit sample.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: the rest of the 44-byte header (36 bytes)
    // plus the data.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    // Byte rate is the sample rate times 2 bytes per frame, and the next field is the 2-byte block
    // size.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (double s : samples) {
        // Clips to -1..1 and scales; lround rounds halves away from zero, e.g. 0.5 gives 16383.5,
        // which becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        // Going through int16_t and then uint16_t keeps the two's-complement bits, e.g. -1 becomes
        // 0xffff, which Put16 then writes low byte first.
        Put16(out,
              static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return Save(path, out);
}

}  // namespace art
