// Making chilled sources for tests: the inverse of the loader's unscrambling. Not shipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "source/source_file.h"

void ScrambleSourceWords(unsigned char* bytes, int64_t count, const ChillKey& key = kBuiltinChillKey);
// The file content of a chilled source: the text, its CRC-32 (least significant byte first),
// the whole scrambled.
std::string ChillSource(std::string_view text, const ChillKey& key = kBuiltinChillKey);
