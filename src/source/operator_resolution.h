// Operator resolution: turns the scanner's raw tokens into the form that clause classification
// and expression parsing expect (joined operators, meaningful blanks, explicit abuttal, call
// tokens, literal suffixes, line continuations removed).
#pragma once

#include <vector>

#include "source/token.h"

// Rewrites the whole token vector of a source. False leaves the vector untouched, after the
// message has gone to the error stream; *errorNumber (when given) then tells why: 49 for an
// operator character sequence that is no operator, 15 for a malformed hexadecimal or bit string
// used as a quoted function name.
// `scratch`, when given, is the room resolution works in, kept by a reader of many parts: a
// new one for every part would be fresh memory, faulted in page by page, each time.
bool ResolveOperatorTokens(std::vector<Token>& tokens, int* errorNumber = nullptr,
                           std::vector<Token>* scratch = nullptr);

// THEN, WITH, TO, BY, FOR, WHILE, UNTIL in any case: a word standing as a sub-keyword.
bool IsBoundaryWord(const Value& text);
