/*
 * Measures and cuts UTF-8 text by finding the bytes that start a character, and strips "&" from
 * captions.
 */
#include "common/characters.h"

namespace companions {

namespace {

bool ContinuesCharacter(char byte) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char byte : text) {
        if (!ContinuesCharacter(byte)) ++count;
    }
    return count;
}

std::string FirstCharacters(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (ContinuesCharacter(text[at])) continue;
        // Cuts where the next character starts: two characters of "aéb" end before byte 3.
        if (seen == count) return std::string(text.substr(0, at));
        ++seen;
    }
    return std::string(text);
}

std::string RemoveAccelerators(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text) {
        if (c != '&') plain += c;
    }
    return plain;
}

}  // namespace companions
