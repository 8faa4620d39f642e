// Cutting a text into pieces at a delimiter, for ADDDELIMITEDSTRING and TABLE's rows. The
// delimiter chooses the mode: "," comma-separated values with double-quote quoting (what JOIN
// and TOSTRING with "," write reads back to the same elements), " " words between runs of
// blanks and tabs, "\n" lines ended by CR, LF, CR LF or LF CR, any other single character (or
// none) that character, and a longer delimiter that whole string.
#pragma once

#include "values/value.h"

// Replaces the list's contents with the pieces, in order; an empty text gives none. Every byte of
// both texts counts, NUL bytes included.
void SplitDelimitedString(ValueList& pieces, const Value& text, const Value& delimiter);
