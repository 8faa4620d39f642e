// Deciding what kind of clause starts at the parse cursor, and the keyword lookup behind it.
#pragma once

#include <cstddef>
#include <string_view>

#include "source/clause.h"

// The InstructionTable row whose keyword equals the word in upper case, or -1. UPPER is a
// keyword only while the ZAV_PLUS switch is on.
int FindInstructionKeyword(std::string_view word);

// The kind of the clause at the cursor: 0-37 an instruction row, 38 assignment, 39 label,
// 40 command, 41 object statement, 99 no clause left. Moves the cursor to the clause's first
// token (past the "!" of an escaped command).
int ClassifyClause(const TokenVector& tokens, size_t& cursor);

// The stop-word test of expression parsing: the token at index is the word (any case, never a
// quoted string), or is a blank directly followed by it.
bool IsKeywordAt(const TokenVector& tokens, size_t index, std::string_view word);
