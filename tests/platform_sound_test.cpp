// Which WAV files become sounds: the header is read first, and a sound outside what the
// mixer can take is a sound that cannot be loaded, with audio and without.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"
#include "tests/PlatformTestFiles.h"

namespace {

std::string Data(size_t bytes) {
    return RiffChunk("data", std::string(bytes, '\0'));
}

std::string Pcm(int channels, std::uint32_t rate, int bits, size_t dataBytes) {
    return RiffWave(PcmFormatChunk(channels, rate, bits) + Data(dataBytes));
}

struct WavCase {
    const char* name;
    std::string file;
    bool loads;
};

std::vector<WavCase> WavCases() {
    const std::string mono8k = PcmFormatChunk(1, 8000, 8);
    // A chunk that claims 2 GB more than the file holds.
    std::string overlong = "LIST";
    overlong += std::string("\xF0\xFF\xFF\x7F", 4);
    overlong += "INFO";
    std::string ogg = Pcm(1, 8000, 8, 64);
    ogg.replace(0, 4, "OggS");
    return {
        {"8 kHz mono 8 bit", Pcm(1, 8000, 8, 64), true},
        {"44.1 kHz stereo 16 bit", Pcm(2, 44100, 16, 256), true},
        {"192 kHz stereo 16 bit", Pcm(2, 192000, 16, 256), true},
        {"8 channels", Pcm(8, 44100, 16, 256), true},
        {"1 Hz", Pcm(2, 1, 16, 64), false},
        {"2 Hz", Pcm(1, 2, 8, 64), false},
        {"7999 Hz", Pcm(1, 7999, 8, 64), false},
        {"192001 Hz", Pcm(2, 192001, 16, 256), false},
        {"0 channels", Pcm(0, 8000, 8, 64), false},
        {"9 channels", Pcm(9, 44100, 16, 288), false},
        // The mixer's own format keeps its size: the limit is 4 MiB of it.
        {"4 MiB at 44.1 kHz stereo 16 bit", Pcm(2, 44100, 16, 4u << 20), true},
        {"4 MiB and one frame", Pcm(2, 44100, 16, (4u << 20) + 4), false},
        {"1 MiB at 8 kHz mono 8 bit, 22 MiB once converted", Pcm(1, 8000, 8, 1u << 20), false},
        {"other chunks first, one of odd length",
         RiffWave(RiffChunk("LIST", "INFOx") + RiffChunk("fact", "1234") + mono8k + Data(64)),
         true},
        {"data cut short of its length", Pcm(1, 8000, 8, 1000).substr(0, 44 + 64), true},
        {"header cut inside the format chunk", Pcm(1, 8000, 8, 64).substr(0, 30), false},
        {"a chunk longer than the file", RiffWave(overlong + mono8k + Data(64)), false},
        {"no data chunk", RiffWave(mono8k), false},
        {"data before the format", RiffWave(Data(64) + mono8k), false},
        {"no RIFF WAVE", ogg, false},
    };
}

TEST(WavBoundsTest, SoundsOutsideTheMixersBoundsCannotBeLoaded) {
    ScratchDir dir;
    const std::vector<WavCase> cases = WavCases();
    std::vector<std::string> paths;
    for (size_t i = 0; i < cases.size(); ++i)
        paths.push_back(dir.Write(std::to_string(i) + ".wav", cases[i].file));

    InstallFakeDevice();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(LoadSound(paths[i], 0) != nullptr, cases[i].loads)
            << cases[i].name << ", without audio";

    {
        SdlDevice device;
        InstallDevice(&device);
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(LoadSound(paths[i], 0) != nullptr, cases[i].loads)
                << cases[i].name << ", through the mixer";
        EXPECT_TRUE(device.AudioOpen()) << "the dummy audio driver opens";
        InstallFakeDevice();
    }
}

// A click as the game's: 44.1 kHz mono 16 bit, a tenth of a second, of which the data
// chunk may claim more than the file holds.
std::string Click(std::uint32_t claimed) {
    std::string file = Pcm(1, 44100, 16, 8820);
    const size_t length = file.size() - 8820 - 4;
    for (int i = 0; i < 4; ++i) file[length + i] = static_cast<char>(claimed >> (8 * i));
    return file;
}

std::uint32_t DataLength(const FileBytes& file) {
    const std::string text(file.begin(), file.end());
    const size_t at = text.find("data");
    if (at == std::string::npos || at + 8 > text.size()) return 0;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | file[at + 4 + i];
    return length;
}

TEST(WavLengthTest, DataChunkClaimsNoMoreThanTheFileHolds) {
    ScratchDir dir;
    const std::uint32_t kClaims[] = {8820, 8821, 17640, 0x7FFFFFFF, 0xFFFFFFF0};
    for (std::uint32_t claimed : kClaims) {
        const std::string path = dir.Write("click.wav", Click(claimed));
        FileBytes file;
        ASSERT_TRUE(ReadWavFile(path, file)) << claimed;
        EXPECT_EQ(DataLength(file), 8820u) << "claimed " << claimed;
        EXPECT_TRUE(WavFileLoads(path)) << claimed;
    }
}

// SDL reserves what the data chunk claims: 4 GiB for the lying click. Under a limit of
// the address space that fails, and the sound would be lost.
TEST(WavLengthTest, ALyingClickPlaysAsTheHonestOneUnderAnAddressLimit) {
#ifdef SUDOKU_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    ScratchDir dir;
    for (std::uint32_t claimed : {8820u, 0xFFFFFFF0u}) {
        const std::string path = dir.Write("click.wav", Click(claimed));
        const int status = InForkedChild([&] {
            const rlimit limit = {4000000ull * 1024, 4000000ull * 1024};
            if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
            SdlDevice device;
            InstallDevice(&device);
            const TSound sound = LoadSound(path, 0);
            if (!sound) return 3;
            if (!device.AudioOpen()) return 4;
            PlaySound(sound);
            return Mix_Playing(-1) > 0 ? 0 : 5;
        });
        EXPECT_EQ(status, 0) << "claimed " << claimed
                             << " (2: no limit, 3: not loaded, 4: no audio, 5: not playing)";
    }
}

}  // namespace
