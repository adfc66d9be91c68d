// Asset files are read only when they are regular files within their kind's limit: a
// FIFO, a device or a file too large is an asset that cannot be loaded, at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// ---- an image file read as it grows ----

// A file of the given size, mostly zeros left as a hole: the bytes written at each place.
struct SparseFile {
    std::uint64_t size = 0;
    std::vector<std::pair<std::uint64_t, std::string>> pieces;
};

std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return Be32(static_cast<std::uint32_t>(data.size())) + body +
           Be32(static_cast<std::uint32_t>(crc));
}

// A 1 x 1 PNG of exactly size bytes: private chunks of zeros, which libpng reads and
// skips, fill it out before the pixel; each stays below libpng's limit for a chunk.
SparseFile PngOfSize(std::uint64_t size) {
    constexpr std::uint64_t kMostData = 4u << 20;
    const std::string head =
        "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", Be32(1) + Be32(1) + std::string("\x08\0\0\0\0", 5));
    const Bytef scanline[2] = {0, 0x80};
    Bytef packed[64];
    uLongf packedSize = sizeof packed;
    compress(packed, &packedSize, scanline, sizeof scanline);
    const std::string tail =
        PngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed), packedSize)) +
        PngChunk("IEND", "");
    SparseFile file{size, {{0, head}}};
    const std::uint64_t filler = size - head.size() - tail.size();
    const std::uint64_t chunks = (filler + 12 + kMostData - 1) / (12 + kMostData);
    const std::uint64_t data = filler - 12 * chunks;
    std::map<std::uint64_t, std::string> crcs;  // of a chunk of that many zeros
    const std::vector<Bytef> zeros(64u << 10, 0);
    std::uint64_t at = head.size();
    for (std::uint64_t i = 0; i < chunks; ++i) {
        const std::uint64_t length = data / chunks + (i < data % chunks ? 1 : 0);
        if (!crcs.count(length)) {
            auto crc = crc32(0, reinterpret_cast<const Bytef*>("grOw"), 4);
            for (std::uint64_t done = 0; done < length; done += zeros.size())
                crc =
                    crc32(crc, zeros.data(),
                          static_cast<uInt>(std::min<std::uint64_t>(zeros.size(), length - done)));
            crcs[length] = Be32(static_cast<std::uint32_t>(crc));
        }
        file.pieces.push_back({at, Be32(static_cast<std::uint32_t>(length)) + "grOw"});
        file.pieces.push_back({at + 8 + length, crcs[length]});
        at += 12 + length;
    }
    file.pieces.push_back({at, tail});
    return file;
}

// A 1 x 1 BMP of exactly size bytes, its pixel at the end.
SparseFile BmpOfSize(std::uint64_t size) {
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
        return out;
    };
    const std::string header = "BM" + le(static_cast<std::uint32_t>(size), 4) + le(0, 4) +
                               le(static_cast<std::uint32_t>(size - 4), 4) + le(40, 4) + le(1, 4) +
                               le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(4, 4) + le(2835, 4) +
                               le(2835, 4) + le(0, 4) + le(0, 4);
    return {size, {{0, header}, {size - 4, std::string("\x10\x20\x30\0", 4)}}};
}

bool WritePieces(int fd, const SparseFile& file, std::uint64_t from, std::uint64_t to) {
    for (const auto& [at, bytes] : file.pieces) {
        if (at + bytes.size() <= from || at + bytes.size() > to) continue;
        if (pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) !=
            static_cast<ssize_t>(bytes.size()))
            return false;
    }
    return true;
}

struct GrowthCase {
    const char* name;
    SparseFile (*make)(std::uint64_t size);
    std::uint64_t size;
    std::uint64_t atOpen;  // what there is of it when it is opened
    bool loads;
};

constexpr std::uint64_t kImageLimit = kMaxImageFileBytes;
const GrowthCase kGrowthCases[] = {
    {"a PNG of exactly the limit", PngOfSize, kImageLimit, kImageLimit, true},
    {"a BMP of exactly the limit", BmpOfSize, kImageLimit, kImageLimit, true},
    {"a PNG grown one byte past the limit once opened", PngOfSize, kImageLimit + 1,
     kImageLimit - (1u << 20), false},
    {"a PNG grown far past the limit once opened", PngOfSize, 2 * kImageLimit,
     kImageLimit - (1u << 20), false},
};

// The rest of a growing file is written as soon as the loader opens it, while the loader
// still reads the first 63 MiB; a loader that reads to the end sees the whole file.
TEST(AssetFileGrowthTest, AnImageIsReadNoFurtherThanTheLimitWhileTheFileGrows) {
    InstallFakeDevice();
    for (const GrowthCase& c : kGrowthCases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.File("grows.png");
        const SparseFile file = c.make(c.size);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(WritePieces(fd, file, 0, c.atOpen));
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(c.atOpen)), 0);
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
        bool grown = c.atOpen == c.size;
        std::thread grower([&] {
            pollfd opened{watch, POLLIN, 0};
            if (grown || poll(&opened, 1, 10000) != 1) return;
            grown = WritePieces(fd, file, c.atOpen, c.size);
        });
        const bool loaded = LoadImage(path) != nullptr;
        grower.join();
        close(watch);
        close(fd);
        ASSERT_TRUE(grown) << "the file was not opened, or not written to its end";
        EXPECT_EQ(loaded, c.loads);
    }
}

}  // namespace
