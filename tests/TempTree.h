// A scratch folder for tests that need files: made fresh, entered for the test, and left
// and removed afterwards, so the test's relative paths (data/..., img/...) land in it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempTree {
  public:
    TempTree() : home_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sudoku-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) std::abort();
        root_ = buffer.data();
        std::filesystem::current_path(root_);
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::current_path(home_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The folder the test was started in (the run folder under ctest).
    const std::filesystem::path& Home() const { return home_; }
    const std::filesystem::path& Root() const { return root_; }

    // Writes the bytes as they are, making the folders on the way.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void MakeDir(const std::string& relative) const {
        std::filesystem::create_directories(root_ / relative);
    }
    void Remove(const std::string& relative) const {
        std::filesystem::remove_all(root_ / relative);
    }
    void Link(const std::filesystem::path& target, const std::string& relative) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(target, path);
    }

  private:
    std::filesystem::path home_;
    std::filesystem::path root_;
};

// Lines joined as the game prints them, each ending in CR LF.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
