// Which WAV files become sounds: the header is read first, and a sound outside what the
// mixer can take is a sound that cannot be loaded, with audio and without.
#include <gtest/gtest.h>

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

}  // namespace
