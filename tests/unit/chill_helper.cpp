#include "chill_helper.h"

#include "source/crc32.h"

void ScrambleSourceWords(unsigned char* bytes, int64_t count, const ChillKey& key) {
    // Unscrambling makes rotl(word, w) ^ k. Its inverse, rotr(word ^ k, w), equals
    // rotl(word, 32 - w) ^ rotr(k, w); and rotating every later key by the same amount keeps
    // the key steps. So the inverse is the same routine under a derived key.
    unsigned w = key.wordRotation & 31;
    uint32_t shiftedKey = w == 0 ? key.key : (key.key >> w) | (key.key << (32 - w));
    UnscrambleSourceWords(bytes, count, ChillKey{shiftedKey, (32 - w) & 31, key.keyRotation});
}

std::string ChillSource(std::string_view text, const ChillKey& key) {
    std::string bytes(text);
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
    ScrambleSourceWords(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()),
                        key);
    return bytes;
}
