// Scratch files for the platform tests: a fresh folder per test, and small images
// written pixel by pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Built with AddressSanitizer, whose shadow memory and quarantine swamp any measure of
// peak memory and whose reservations exceed an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
#define SUDOKU_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUDOKU_UNDER_ASAN 1
#endif
#endif

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A new empty folder under the system's temporary folder, removed with the object.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes the bytes as given to the file name (created in the folder).
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string MakeDir(const std::string& name) const;

  private:
    std::string path_;
};

// Pixels row by row, width * height of them.
bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);
bool WriteBmp(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);
// Reads a PNG back as RGBA; false when it cannot.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<Rgba>& pixels);
// A PNG of one grey, written a row at a time: a picture of any size from a small file.
bool WriteOneColourPng(const std::string& path, int width, int height);

// A 1-bit BMP, black with a white top-left pixel. The 40-byte info header has signed
// 32-bit sizes, a negative height storing the rows top-down; the 12-byte OS/2 core header
// has unsigned 16-bit ones. Without rows it is the header and palette alone.
std::string OneBitBmp(int headerSize, int width, int height, bool withRows);

// WAV files built chunk by chunk: one chunk with its header and padding byte, the format
// chunk of PCM samples, and the RIFF WAVE file around the chunks.
std::string RiffChunk(const std::string& id, const std::string& body);
std::string PcmFormatChunk(int channels, std::uint32_t rate, int bits);
std::string RiffWave(const std::string& chunks);

// Runs body in a forked child and gives its exit status, or -1 when it did not exit (a
// crash, a signal). For what a test must not do to its own process: limits, peak memory.
int InForkedChild(const std::function<int()>& body);
// The peak of resident memory in KiB, the VmHWM line of /proc/self/status; -1 when it
// cannot be read. ResetPeak starts it over at what is resident now.
long PeakKiB();
bool ResetPeak();
