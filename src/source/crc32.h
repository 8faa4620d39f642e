// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, initial 0xFFFFFFFF, result
// complemented), the check that closes a chilled source.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t Crc32(const void* bytes, size_t count);
