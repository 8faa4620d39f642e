// Text cores shared by the arithmetic, the operators, the streams and the built-in functions.
// The Value members among them (Left, Right, Substring, the strips, Space, ChangeString, ToHex,
// Reverse, ToLower) are declared in value.h; these two build new texts.
#pragma once

#include <cstddef>

#include "values/value.h"

// `count` copies of the character.
Value RepeatChar(char c, size_t count);
// The text repeated `count` times; a plain text.
Value RepeatString(const Value& text, size_t count);

// Whether the text holds a byte outside the printable range 0x20-0x7E other than CR and LF:
// what marks a function result as a byte string. Eight bytes are looked at together.
bool HasNonPrintableBytes(std::string_view text);
