// The instruction rows: the kind of a clause is its row number here (source/instruction_list.h
// declares the kinds; the table itself is the engine's, which pairs both kinds of handler).
#pragma once

#include <cstddef>

#include "source/clause.h"
#include "source/instruction_list.h"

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

extern const InstructionRow InstructionTable[kInstructionRowCount];
