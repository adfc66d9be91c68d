// Folders and text files.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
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
    DIR* dir = opendir(path.c_str());
    if (!dir) return 0;
    Listing listing;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") listing.names.push_back(name);
    }
    closedir(dir);
    // A Linux listing has no meaningful order; sorting by bytes gives every machine the
    // same board and file numbers.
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

TStream ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    auto stream = std::make_shared<FileStream>();
    stream->file = file;
    return stream;
}

std::string ReadLine(const TStream& stream) {
    FileStream& s = *NotNull(stream);
    std::string line;
    if (!s.file) return line;
    for (int c = std::getc(s.file); c != EOF && c != '\n' && c != 0; c = std::getc(s.file)) {
        if (c != '\r') line.push_back(static_cast<char>(c));
    }
    return line;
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
