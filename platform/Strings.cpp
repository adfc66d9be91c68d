// Text helpers: 1-based positions, one byte a character.
#include <cmath>
#include <cstdint>

#include "platform/Platform.h"

std::string Mid(const std::string& text, int pos, int size) {
    // A position before the first character starts at the first one, and the part
    // before it counts against the size, as if the text were padded on the left.
    if (pos < 1) {
        if (size >= 0) {
            const long long reduced = static_cast<long long>(size) - (1LL - pos);
            if (reduced <= 0) return "";
            size = static_cast<int>(reduced);
        }
        pos = 1;
    }
    const size_t start = static_cast<size_t>(pos - 1);
    if (start >= text.size()) return "";
    if (size < 0) return text.substr(start);
    return text.substr(start, static_cast<size_t>(size));
}

int Instr(const std::string& text, const std::string& part, int start) {
    if (start < 1) start = 1;
    const size_t from = static_cast<size_t>(start - 1);
    if (from > text.size()) return 0;
    const size_t found = text.find(part, from);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

int Len(const std::string& text) {
    return static_cast<int>(text.size());
}

int StringToInt(const std::string& text) {
    size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (i < text.size() && space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 99;
    };
    // Unsigned, so that overflow wraps instead of being undefined.
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digit(text[i]);
        if (d >= static_cast<int>(base)) break;
        value = value * base + static_cast<std::uint32_t>(d);
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::string IntToString(int value) {
    return std::to_string(value);
}

int FloatToIntTrunc(float value) {
    // Out of range and NaN have no Int; clamp instead of undefined behaviour.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}
