// Character counts of UTF-8 text, where a caption's length or a printed value's cut must count
// what the reader sees, not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace companions {

size_t CharacterCount(std::string_view text);
// The text up to its `count`-th character; a character is never cut in two.
std::string FirstCharacters(std::string_view text, size_t count);
// The text without any "&" (the mnemonic marks of captions).
std::string RemoveAccelerators(std::string_view text);

}  // namespace companions
