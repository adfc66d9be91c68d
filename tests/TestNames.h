// Names for the cases of table-driven tests, so a failing case says what it was.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace test_names {

// The word for a byte gtest does not take in a name, or nullptr.
inline const char* Word(char ch) {
    static constexpr struct {
        char ch;
        const char* word;
    } kWords[] = {{' ', "Space"},   {'\t', "Tab"}, {'\r', "Cr"},   {'\n', "Lf"},   {'\v', "Vt"},
                  {'\f', "Ff"},     {'\0', "Nul"}, {'+', "Plus"},  {'-', "Minus"}, {'$', "Dollar"},
                  {'%', "Percent"}, {'#', "Hash"}, {':', "Colon"}, {',', "Comma"}, {'.', "Dot"},
                  {'[', "Open"},    {']', "Close"}};
    for (const auto& w : kWords) {
        if (w.ch == ch) return w.word;
    }
    return nullptr;
}

// gtest takes only letters, digits and '_': the other bytes of a case's text are spelt
// out, so " 7", "+7" and "07" stay apart ("Space7", "Plus7", "07").
inline std::string Spell(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            ch == '_') {
            out += ch;
        } else if (const char* word = Word(ch)) {
            out += word;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "Byte%02X", c);
            out += hex;
        }
    }
    return out.empty() ? "Empty" : out;
}

template <class T>
std::string Part(const T& part) {
    if constexpr (std::is_floating_point_v<T>) {
        // Shortest text that reads back as the same number; the point becomes 'p'.
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, part).ptr;
        std::string number(buf, end);
        for (char& ch : number) {
            if (ch == '.') ch = 'p';
        }
        return Spell(number);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(!std::is_same_v<T, bool>, "name what the flag means instead");
        return Spell(std::to_string(part));
    } else {
        return Spell(std::string_view(part));
    }
}

}  // namespace test_names

// The parts of a case (texts, whole or floating numbers), each spelt as above, joined by '_':
// TestName("Hello", "pos", -1) is "Hello_pos_Minus1"; an empty text is "Empty".
template <class... Parts>
std::string TestName(const Parts&... parts) {
    std::string name;
    // Appended piece by piece: "_" + std::string trips GCC 12's -Wrestrict false positive.
    ((name += name.empty() ? "" : "_", name += test_names::Part(parts)), ...);
    return name;
}
