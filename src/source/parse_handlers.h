// The parse handlers of the instruction rows, with the ParseHandler signature. Rows that share a
// syntax share a handler. On entry the cursor is just past the keyword (rows 0 to 37) or at the
// clause's first token (assignment, label, command, object statement).
#pragma once

#include <cstddef>

#include "source/clause.h"

// Keyword alone.
Clause& ParseNop(TokenVector& tokens, size_t& cursor, Clause& clause);           // NOP, DEBUGBREAK
Clause& ParseKeywordAlone(TokenVector& tokens, size_t& cursor, Clause& clause);  // ELSE OTHERWISE SELECT THEN
Clause& ParseFinallyMethod(TokenVector& tokens, size_t& cursor, Clause& clause);  // FINALLY, METHOD

// Keyword and optional name.
Clause& ParseEnd(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseIterateLeave(TokenVector& tokens, size_t& cursor, Clause& clause);

// EXIT, INTERPRET, OPTIONS, PUSH, QUEUE, RETURN, SAY.
Clause& ParseExpressionInstruction(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseIf(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseWhen(TokenVector& tokens, size_t& cursor, Clause& clause);

// Variable lists.
Clause& ParseDrop(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseClassVariableList(TokenVector& tokens, size_t& cursor, Clause& clause);  // LOCAL SHARED STATIC
Clause& ParseProcedure(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseUpper(TokenVector& tokens, size_t& cursor, Clause& clause);

// ARG and PULL.
Clause& ParseTemplateInstruction(TokenVector& tokens, size_t& cursor, Clause& clause);

// Pseudo-kinds.
Clause& ParseLabel(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseCommand(TokenVector& tokens, size_t& cursor, Clause& clause);  // commands, object statements
Clause& ParseAssignment(TokenVector& tokens, size_t& cursor, Clause& clause);

// Instructions with sub-keywords.
Clause& ParseAddress(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseCall(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseSignal(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseCatch(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseClass(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseNumeric(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseTrace(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseParse(TokenVector& tokens, size_t& cursor, Clause& clause);

// Loops.
Clause& ParseDo(TokenVector& tokens, size_t& cursor, Clause& clause);
Clause& ParseLoop(TokenVector& tokens, size_t& cursor, Clause& clause);
