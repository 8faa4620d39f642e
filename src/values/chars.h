// Symbol characters, escapes and day numbers. Value::IsBlank and Value::CountOccurrences
// (value.h) are defined with these.
#pragma once

#include <string_view>

#include "values/case_folding.h"
#include "values/value.h"

// The bytes that may form a symbol: a-z, A-Z, 0-9, "!?_$@#." and the national letters of
// code page 850 (0x80-0x9C, 0xA0-0xA5, 0xB5-0xB7, 0xC6, 0xC7, 0xD0-0xD8, 0xDE, 0xE0-0xED).
const Value& SymbolCharacters();
// Byte 0 is never a symbol character. A plain char converts to its byte value.
bool IsSymbolCharacter(unsigned char c);
// Not empty, not only blanks and tabs, only symbol characters; unless allowLeadingDigit, not
// beginning with a digit or ".".
bool IsValidSymbol(const Value& text, bool allowLeadingDigit);

// Appends the text with \r as CR, \n as LF and a backslash before any other byte as that byte.
// A backslash that ends the text is kept. The const char* form reads up to the first NUL
// (null counts as ""); the view form takes every byte.
void ExpandEscapes(const char* text, Value& output);
void ExpandEscapes(std::string_view text, Value& output);

// Days from 1 January of year 1 (day 0), proleptic Gregorian; dayOfYear counts from 0.
int DayNumber(int dayOfYear, int year);
// DayNumber of today's local date, as decimal text.
Value TodayDayNumber();
