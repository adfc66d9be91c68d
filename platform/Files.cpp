// Folders and text files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include "platform/Internal.h"

namespace {

struct Listing {
    std::vector<std::string> names;
    size_t next = 0;
};

std::map<int, Listing>& Listings() {
    static std::map<int, Listing> listings;
    return listings;
}
int lastHandle = 0;

// Whether the bytes are UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        if (extra == 0 || i + extra >= n) return false;
        std::uint32_t cp = c & (0x3F >> extra);
        for (int j = 1; j <= extra; ++j) {
            if ((s[i + j] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// A name from the file system as the game's UTF-8 text: UTF-8 as it is, anything else
// read as ISO 8859-1.
std::string AsText(const std::string& name) {
    if (IsUtf8(name)) return name;
    std::string text;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            text.push_back(ch);
        } else {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

// The bytes whose text AsText gives as this name, other than the name itself: its
// characters as ISO 8859-1, if all lie below U+0100 and those bytes are no UTF-8.
std::optional<std::string> Latin1Bytes(const std::string& name) {
    std::string bytes;
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    for (size_t i = 0; i < name.size(); ++i) {
        if (s[i] < 0x80) {
            bytes.push_back(static_cast<char>(s[i]));
        } else if ((s[i] == 0xC2 || s[i] == 0xC3) && i + 1 < name.size() &&
                   (s[i + 1] & 0xC0) == 0x80) {
            bytes.push_back(static_cast<char>(((s[i] & 0x03) << 6) | (s[i + 1] & 0x3F)));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (IsUtf8(bytes)) return std::nullopt;
    return bytes;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The path on disk of a path built from names the listings gave: each part that is not
// there as written is looked for under its ISO 8859-1 bytes. An entry whose name is
// written in UTF-8 wins over one whose bytes read as the same text.
std::string OnDisk(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string disk;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        std::string found = part;
        if (!part.empty() && !Exists(disk + part)) {
            if (auto bytes = Latin1Bytes(part); bytes && Exists(disk + *bytes)) found = *bytes;
        }
        disk += found;
        if (slash < path.size()) disk += '/';
        start = slash + 1;
    }
    return disk;
}

// Opens a regular file for reading; -1 for anything else. Opening a FIFO nobody writes
// to, or a terminal, would block for good, so the entry is looked at first, and again
// once open in case it was swapped in between.
int OpenRegularFile(const std::string& path, struct stat& info) {
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the size an open file had is within an asset's limit.
bool WithinLimit(const struct stat& info, std::size_t maxBytes) {
    return info.st_size >= 0 && static_cast<std::uint64_t>(info.st_size) <= maxBytes;
}

// Reads an open regular file to its end and closes it. Read to the end rather than to the
// size seen, which may be stale or 0; one byte past the limit tells a file that is too large.
bool ReadToEnd(int fd, const struct stat& info, std::size_t maxBytes, FileBytes& bytes) {
    FileBytes content;
    bool ok = WithinLimit(info, maxBytes);
    if (ok) content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (ok) {
        if (got == content.size()) {
            if (got > maxBytes) {
                ok = false;
                break;
            }
            content.resize(std::min(got + (std::size_t{64} << 10), maxBytes + 1));
        }
        const ssize_t n = read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (!ok) return false;
    content.resize(got);
    bytes = std::move(content);
    return true;
}

// What tells one state of a file from another without reading it.
std::array<std::uint64_t, 4> Stamp(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                static_cast<std::uint64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace

FileStream::~FileStream() {
    if (file) std::fclose(file);
}

std::string CurrentDir() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

int ReadDir(const std::string& path) {
    DIR* dir = opendir(OnDisk(path).c_str());
    if (!dir) return 0;
    Listing listing;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") listing.names.push_back(AsText(name));
    }
    closedir(dir);
    // A Linux listing has no meaningful order; sorting the names as the game shows them
    // (UTF-8, so by code point) gives every machine the same board and file numbers, also
    // for names that were converted from ISO 8859-1.
    std::sort(listing.names.begin(), listing.names.end());
    listing.names.insert(listing.names.begin(), {".", ".."});
    const int handle = ++lastHandle;
    Listings()[handle] = std::move(listing);
    return handle;
}

std::string NextFile(int dir) {
    auto it = Listings().find(dir);
    if (it == Listings().end()) return "";
    Listing& listing = it->second;
    if (listing.next >= listing.names.size()) return "";
    return listing.names[listing.next++];
}

void CloseDir(int dir) {
    Listings().erase(dir);
}

std::FILE* OpenAssetFile(const std::string& path, std::size_t maxBytes) {
    struct stat info;
    const int fd = OpenRegularFile(path, info);
    if (fd < 0) return nullptr;
    std::FILE* file = nullptr;
    if (WithinLimit(info, maxBytes)) file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

TStream ReadFile(const std::string& path) {
    struct stat info;
    const int fd = OpenRegularFile(OnDisk(path), info);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");  // reads of a regular file never wait anyway
    if (!file) {
        close(fd);
        return nullptr;
    }
    auto stream = std::make_shared<FileStream>();
    stream->file = file;
    return stream;
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, FileBytes& bytes) {
    struct stat info;
    const int fd = OpenRegularFile(path, info);
    return fd >= 0 && ReadToEnd(fd, info, maxBytes, bytes);
}

std::shared_ptr<const FontFile> ReadFontFile(const std::string& path) {
    // Held only while a font uses it; the game keeps its fonts for the whole run.
    static std::map<std::string, std::weak_ptr<const FontFile>> held;
    struct stat info;
    const int fd = OpenRegularFile(path, info);
    if (fd < 0) return nullptr;
    if (auto kept = held[path].lock(); kept && kept->stamp == Stamp(info)) {
        close(fd);
        return kept;
    }
    auto file = std::make_shared<FontFile>();
    if (!ReadToEnd(fd, info, kMaxFontFileBytes, file->bytes)) return nullptr;
    file->stamp = Stamp(info);
    held[path] = file;
    return file;
}

std::string ReadLine(const TStream& stream) {
    FileStream& s = *NotNull(stream);
    ++LinesRead();
    std::string line;
    if (!s.file) return line;
    for (int c = std::getc(s.file); c != EOF && c != '\n' && c != 0; c = std::getc(s.file)) {
        if (c != '\r' && line.size() < static_cast<size_t>(kMaxLineLength))
            line.push_back(static_cast<char>(c));
    }
    return line;
}

long long& LinesRead() {
    static long long lines = 0;
    return lines;
}

// A look at the next byte, which is put back. A read error is no end: the lines after
// it are read as they come.
bool Eof(const TStream& stream) {
    FileStream& s = *NotNull(stream);
    if (!s.file) return true;
    const int c = std::getc(s.file);
    if (c == EOF) return std::feof(s.file) != 0;
    std::ungetc(c, s.file);
    return false;
}

void CloseFile(const TStream& stream) {
    FileStream& s = *NotNull(stream);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
}
