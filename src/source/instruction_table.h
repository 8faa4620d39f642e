// The instruction rows: the kind of a clause is its row number here.
#pragma once

#include <cstddef>

#include "source/clause.h"

// Fills the fresh clause from the tokens at the cursor and leaves the cursor at or just past the
// clause end. Bad syntax is recorded in the clause (Clause::SetSyntaxError), never thrown.
using ParseHandler = Clause& (*)(TokenVector& tokens, size_t& cursor, Clause& clause);
// Runs the clause; the answer tells the run loop which successor to take (nextIndex or skipIndex).
using ExecuteHandler = bool (*)(Clause& clause);

struct InstructionRow {
    const char* keyword;
    ParseHandler parse;
    ExecuteHandler execute;
};

// Row numbers. Rows 0 to 37 are the keywords in ascending byte order; 38 to 41 are pseudo-kinds
// whose lower-case names can never match an upper-cased word.
enum InstructionKind : int {
    kKindAddress = 0,
    kKindArg = 1,
    kKindCall = 2,
    kKindCatch = 3,
    kKindClass = 4,
    kKindDebugBreak = 5,
    kKindDo = 6,
    kKindDrop = 7,
    kKindElse = 8,
    kKindEnd = 9,
    kKindExit = 10,
    kKindFinally = 11,
    kKindIf = 12,
    kKindInterpret = 13,
    kKindIterate = 14,
    kKindLeave = 15,
    kKindLocal = 16,
    kKindLoop = 17,
    kKindMethod = 18,
    kKindNop = 19,
    kKindNumeric = 20,
    kKindOptions = 21,
    kKindOtherwise = 22,
    kKindParse = 23,
    kKindProcedure = 24,
    kKindPull = 25,
    kKindPush = 26,
    kKindQueue = 27,
    kKindReturn = 28,
    kKindSay = 29,
    kKindSelect = 30,
    kKindShared = 31,
    kKindSignal = 32,
    kKindStatic = 33,
    kKindThen = 34,
    kKindTrace = 35,
    kKindUpper = 36,
    kKindWhen = 37,
    kKindAssignment = 38,
    kKindLabel = 39,
    kKindSystemCommand = 40,
    kKindObjectStatement = 41,
    kKindNoClause = 99,  // no clause left; has no row
};

inline constexpr int kInstructionRowCount = 42;
inline constexpr int kKeywordRowCount = 38;

// The keyword column of InstructionTable. Rows 0 to 37 stay in ascending byte order:
// FindInstructionKeyword bisects them.
inline constexpr const char* kInstructionKeywords[kInstructionRowCount] = {
    "ADDRESS",   "ARG",       "CALL",       "CATCH",   "CLASS",         "DEBUGBREAK",
    "DO",        "DROP",      "ELSE",       "END",     "EXIT",          "FINALLY",
    "IF",        "INTERPRET", "ITERATE",    "LEAVE",   "LOCAL",         "LOOP",
    "METHOD",    "NOP",       "NUMERIC",    "OPTIONS", "OTHERWISE",     "PARSE",
    "PROCEDURE", "PULL",      "PUSH",       "QUEUE",   "RETURN",        "SAY",
    "SELECT",    "SHARED",    "SIGNAL",     "STATIC",  "THEN",          "TRACE",
    "UPPER",     "WHEN",      "assignment", "label",   "systemCommand", "zavObjectStatement",
};

extern const InstructionRow InstructionTable[kInstructionRowCount];
