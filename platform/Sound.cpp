// Sounds: decoded and played by the device.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/Internal.h"

namespace {

// The mixer converts every sound to its own format before it plays it, and SDL takes
// the header's word for how much that is: a sound at 1 Hz grows 44,100-fold and can end
// the program. Sounds are held to rates and channels that exist, and to what a short
// sound takes once converted.
constexpr std::int64_t kMinRate = 8000, kMaxRate = 192000;
constexpr int kMaxChannels = 8;
constexpr std::int64_t kMixerRate = 44100, kMixerFrameBytes = 2 * 2;  // stereo, 16 bits
constexpr std::int64_t kMaxConvertedBytes = std::int64_t{4} << 20;    // about 24 seconds

static_assert(kMaxSoundFileBytes <= INT_MAX, "SDL reads memory of an int's size");

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void SetLe32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Whether the bytes are a RIFF WAVE whose format lies in bounds and whose samples,
// converted to the mixer's format, stay within the limit. SDL takes the first "fmt "
// chunk and the first "data" chunk after it; so does this. SDL reserves what the data
// chunk claims before it reads it, so a chunk cut short is given the length it has.
bool WavInBounds(FileBytes& file) {
    std::uint8_t* bytes = file.data();
    const size_t size = file.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    const std::uint8_t* format = nullptr;
    size_t at = 12;
    while (size - at >= 8) {
        std::uint8_t* chunk = bytes + at;
        const size_t length = Le32(chunk + 4);
        const size_t left = size - at - 8;
        if (!format) {
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                if (length < 16 || length > left) return false;
                format = chunk + 8;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short is played as far as it goes.
            if (length > left) SetLe32(chunk + 4, static_cast<std::uint32_t>(left));
            const std::int64_t dataBytes = static_cast<std::int64_t>(std::min(length, left));
            const std::int64_t channels = Le16(format + 2);
            const std::int64_t rate = Le32(format + 4);
            const std::int64_t bits = Le16(format + 14);
            if (rate < kMinRate || rate > kMaxRate || channels < 1 || channels > kMaxChannels ||
                bits < 1)
                return false;
            const std::int64_t frames = dataBytes * 8 / (channels * bits);
            return frames * kMixerRate / rate * kMixerFrameBytes <= kMaxConvertedBytes;
        }
        if (length > left) return false;
        at += 8 + length + (length & 1);  // chunks are padded to an even length
        if (at > size) return false;
    }
    return false;
}

}  // namespace

bool ReadWavFile(const std::string& path, FileBytes& bytes) {
    return ReadWholeFile(path, kMaxSoundFileBytes, bytes) && WavInBounds(bytes);
}

TSound LoadSound(const std::string& path, int /*flags*/) {
    auto sound = std::make_shared<SoundData>();
    sound->path = path;
    if (!CurrentDevice().LoadSound(*sound, path)) return nullptr;
    return sound;
}

void PlaySound(const TSound& sound) {
    CurrentDevice().PlaySound(*NotNull(sound));
}

bool WavFileLoads(const std::string& path) {
    FileBytes file;
    if (!ReadWavFile(path, file)) return false;
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    return true;
}
