// The file formats the game reads: 24-bit BMP, PNG through libpng, 16-bit PCM WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// Uncompressed, bottom-up, rows padded to four bytes; holes in magenta.
bool WriteBmp(const std::string& path, const Canvas& canvas);
// RGBA: holes are magenta with alpha 0, so a loader that masks by colour and one that
// honours alpha both see them.
bool WritePng(const std::string& path, const Canvas& canvas);
// Mono, 44.1 kHz, 16-bit; samples in -1..1 are clipped.
bool WriteWav(const std::string& path, const std::vector<double>& samples);

}  // namespace art
