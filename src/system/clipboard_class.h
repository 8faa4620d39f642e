// The CLIPBOARD class: the desktop's clipboard as plain text. Reading gives lines joined by LF;
// writing stores the text as it is, up to its first NUL byte.
#pragma once

#include <string>
#include <string_view>

#include "system/system_methods.h"

// GETTEXT, SETTEXT and TOSTRING; any other name answers "" (no fallback).
const SystemMethod<NoState>* FindClipboardMethod(std::string_view upperName);

// The text's lines joined by single LFs. A line ends at CR LF, LF CR, or a lone CR or LF; the
// text after the last line end is a line only when it is not empty, and empty lines between line
// ends stay.
std::string NormaliseLineEnds(std::string_view text);
