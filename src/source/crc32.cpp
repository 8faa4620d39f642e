/*
 * Checksums a buffer one byte per step, using a 256-entry remainder table built at compile time.
 */
#include "source/crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // A 1 bit shifted out folds the polynomial back in.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(const void* bytes, size_t count) {
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) crc = kTable[(crc ^ at[i]) & 0xFFu] ^ (crc >> 8);
    // With count 0 the loop never runs, so this gives 0.
    return ~crc;
}
