// Asset files are read only when they are regular files within their kind's limit: a
// FIFO, a device or a file too large is an asset that cannot be loaded, at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"
#include "tests/PlatformTestFiles.h"

namespace {

// Each load runs in a child process with a watchdog: a load that waits on a FIFO, or one
// that reads an endless device into memory, ends the child with its own code, so a
// refusal that fails is a failed test, never a hung or swapping one.
constexpr int kChildSeconds = 10;
constexpr long kChildMemory = 512L << 20;
constexpr int kTicksPerSecond = 20;
constexpr int kRefused = 0, kLoaded = 1, kTooSlow = 2, kTooMuchMemory = 3, kNoAudio = 4;

long pageBytes = 4096;
volatile sig_atomic_t ticks = 0;

// The child's resident pages, the second field of /proc/self/statm; safe in a signal
// handler.
long ResidentPages() {
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t n = read(fd, text, sizeof text);
    close(fd);
    long pages = 0;
    int field = 0;
    for (ssize_t i = 0; i < n && field < 2; ++i) {
        if (text[i] == ' ')
            ++field;
        else if (field == 1)
            pages = pages * 10 + (text[i] - '0');
    }
    return pages;
}

void Watch(int) {
    ticks = ticks + 1;
    if (ticks > kChildSeconds * kTicksPerSecond) _exit(kTooSlow);
    if (ResidentPages() * pageBytes > kChildMemory) _exit(kTooMuchMemory);
}

[[noreturn]] void LoadInChild(bool (*load)(const std::string&), const std::string& path) {
    pageBytes = sysconf(_SC_PAGESIZE);
    struct sigaction action {};
    action.sa_handler = Watch;
    action.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
    const itimerval every{{0, 1000000 / kTicksPerSecond}, {0, 1000000 / kTicksPerSecond}};
    setitimer(ITIMER_REAL, &every, nullptr);
    std::_Exit(load(path) ? kLoaded : kRefused);
}

bool LoadsImage(const std::string& path) {
    InstallFakeDevice();
    return LoadImage(path) != nullptr;
}
bool LoadsFont(const std::string& path) {
    return LoadImageFont(path, 14, SMOOTHFONT) != nullptr;
}
bool LoadsSoundWithoutAudio(const std::string& path) {
    InstallFakeDevice();
    return LoadSound(path, 0) != nullptr;
}
bool LoadsSoundThroughTheMixer(const std::string& path) {
    auto* device = new SdlDevice;  // the child ends without tearing it down
    InstallDevice(device);
    const bool loaded = LoadSound(path, 0) != nullptr;
    if (!device->AudioOpen()) std::_Exit(kNoAudio);
    return loaded;
}

std::string WriteImage(const ScratchDir& dir) {
    const std::string path = dir.File("tiles.png");
    EXPECT_TRUE(WritePng(path, 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 255})));
    return path;
}
std::string WriteFont(const ScratchDir& dir) {
    std::ifstream in("fonts/Comic Sans MS.ttf", std::ios::binary);  // of the run folder
    return dir.Write("font.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
}
std::string WriteSound(const ScratchDir& dir) {
    return dir.Write("click.wav", RiffWave(PcmFormatChunk(1, 8000, 8) +
                                           RiffChunk("data", std::string(64, '\x80'))));
}

struct AssetKind {
    const char* name;
    std::string (*write)(const ScratchDir&);  // a small file of the kind that loads
    std::size_t limit;
    bool (*loads)(const std::string&);
};

const AssetKind kKinds[] = {
    {"Image", WriteImage, kMaxImageFileBytes, LoadsImage},
    {"Font", WriteFont, kMaxFontFileBytes, LoadsFont},
    {"SoundWithoutAudio", WriteSound, kMaxSoundFileBytes, LoadsSoundWithoutAudio},
    {"SoundThroughTheMixer", WriteSound, kMaxSoundFileBytes, LoadsSoundThroughTheMixer},
};

enum class Entry { File, LinkToFile, Fifo, FifoWithTheFileInIt, LinkToDevZero, PastTheLimit };

struct EntryCase {
    const char* name;
    Entry entry;
    bool loads;
};

const EntryCase kEntries[] = {
    {"the file", Entry::File, true},
    {"a link to the file", Entry::LinkToFile, true},
    {"a FIFO nobody writes to", Entry::Fifo, false},
    {"a FIFO with a writer and the file waiting in it", Entry::FifoWithTheFileInIt, false},
    {"a link to /dev/zero", Entry::LinkToDevZero, false},
    {"the file grown one byte past the limit", Entry::PastTheLimit, false},
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void PrintTo(const AssetKind& kind, std::ostream* out) {
    *out << kind.name;
}

class AssetFileTest : public testing::TestWithParam<AssetKind> {};

TEST_P(AssetFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const AssetKind& kind = GetParam();
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string file = kind.write(dir);
        std::string path = dir.File("entry");
        int writer = -1;
        switch (c.entry) {
            case Entry::File:
                path = file;
                break;
            case Entry::LinkToFile:
                std::filesystem::create_symlink(file, path);
                break;
            case Entry::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Entry::FifoWithTheFileInIt: {
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
                ASSERT_GE(writer, 0);
                const std::string bytes = Slurp(file);
                ASSERT_EQ(write(writer, bytes.data(), bytes.size()),
                          static_cast<ssize_t>(bytes.size()));
                break;
            }
            case Entry::LinkToDevZero:
                std::filesystem::create_symlink("/dev/zero", path);
                break;
            case Entry::PastTheLimit:
                // Sparse: the bytes past the file's end are zeros that take no disk.
                path = file;
                ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kind.limit + 1)), 0);
                break;
        }
        EXPECT_EXIT(LoadInChild(kind.loads, path),
                    testing::ExitedWithCode(c.loads ? kLoaded : kRefused), "")
            << "exit status " << kRefused << " refused, " << kLoaded << " loaded, " << kTooSlow
            << " still loading after " << kChildSeconds << " s, " << kTooMuchMemory << " past "
            << (kChildMemory >> 20) << " MiB, " << kNoAudio << " no audio";
        if (writer >= 0) close(writer);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AssetFileTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<AssetKind>& kind) {
                             return std::string(kind.param.name);
                         });

}  // namespace
