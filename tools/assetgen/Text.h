// Glyphs for the letter tiles, rendered with FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Anti-aliased coverage of some text, cropped to its ink.
struct Coverage {
    int width = 0, height = 0;
    int top = 0;                       // rows from the ink's top down to the baseline
    std::vector<std::uint8_t> values;  // 0..255, row by row
    int At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return values[static_cast<std::size_t>(y) * width + x];
    }
};

class Font {
  public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // False, with the reason in error(), when the face cannot be opened.
    bool Open(const std::string& path, int pixelSize);
    const std::string& error() const { return error_; }

    // ASCII text on one line.
    Coverage Render(const std::string& text) const;

  private:
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    std::string error_;
};

}  // namespace art
