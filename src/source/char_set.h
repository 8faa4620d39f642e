// A set of bytes answered by one table load: the per-character tests of scanning and operator
// resolution run for every character and token of every program read.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "values/chars.h"

class CharSet {
  public:
    constexpr explicit CharSet(std::string_view members) : members_{} {
        for (const char c : members) members_[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool Has(char c) const { return members_[static_cast<unsigned char>(c)]; }

  private:
    bool members_[256];
};

// The symbol characters as a table of our own, read without a call for every character.
class SymbolBytes {
  public:
    SymbolBytes() {
        for (int c = 0; c < 256; ++c)
            table_[static_cast<size_t>(c)] = IsSymbolCharacter(static_cast<unsigned char>(c));
    }
    bool Has(char c) const { return table_[static_cast<unsigned char>(c)]; }

  private:
    std::array<bool, 256> table_{};
};
inline const SymbolBytes& SymbolByteTable() {
    static const SymbolBytes table;
    return table;
}
