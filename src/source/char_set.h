// A set of bytes answered by one table load: the per-character tests of scanning and operator
// resolution run for every character and token of every program read.
#pragma once

#include <string_view>

class CharSet {
  public:
    constexpr explicit CharSet(std::string_view members) : members_{} {
        for (const char c : members) members_[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool Has(char c) const { return members_[static_cast<unsigned char>(c)]; }

  private:
    bool members_[256];
};
