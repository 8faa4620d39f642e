// Cutting one text into a list of plain texts: at line ends, at commas (with double-quoted
// fields) and at blanks and tabs. Each reads the text up to its first NUL byte (unless told that
// NUL bytes are text, as for the collections' delimited strings) and never fails.
#pragma once

#include <string_view>

#include "values/value.h"

enum class NulBytes { kEndText, kAreText };

// Appends (the list is not cleared). One CR or one LF is a break; CR LF and LF CR are one break;
// a break at the very end adds no empty line.
void SplitAtLineEnds(ValueList& target, std::string_view text, NulBytes nul = NulBytes::kEndText);
// Clears the list first. "" inside a quoted field is one double quote; a comma at the very end
// gives a final empty field; a quoted field left open runs to the end of the text.
void SplitAtCommas(ValueList& target, std::string_view text, NulBytes nul = NulBytes::kEndText);
// Clears the list first. A leading blank or tab gives an empty first word; trailing ones give none.
void SplitAtBlanks(ValueList& target, std::string_view text, NulBytes nul = NulBytes::kEndText);
