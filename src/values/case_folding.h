// Case folding as zav does it everywhere: a-z and A-Z only, so the bytes 0x80-0xFF never change
// (UTF-8 text stays intact). Plain text helpers with no other dependency, for every layer.
#pragma once

#include <cstddef>
#include <string_view>

inline char UpperByte(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char LowerByte(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// The same bytes but for the case of a-z and A-Z (names, keywords, options).
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperByte(a[i]) != UpperByte(b[i])) return false;
    }
    return true;
}
