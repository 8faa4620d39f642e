// The instruction rows: the kind of a clause is its row number here (source/instruction_list.h
// declares every row). The table pairs both kinds of handler, so it is the engine's.
#pragma once

#include <cstddef>

#include "source/clause.h"
#include "source/instruction_list.h"

class ProcedureActivation;

// Fills the fresh clause from the tokens at the cursor and leaves the cursor at or just past the
// clause end. Bad syntax is recorded in the clause (Clause::SetSyntaxError), never thrown.
using ParseHandler = Clause& (*)(TokenVector& tokens, size_t& cursor, Clause& clause);
// Runs the clause in the activation whose run loop reached it; the answer tells the run loop which
// successor to take (nextIndex or skipIndex).
using ExecuteHandler = bool (*)(ProcedureActivation& activation, Clause& clause);

struct InstructionRow {
    const char* keyword;
    ParseHandler parse;
    ExecuteHandler execute;
};

extern const InstructionRow InstructionTable[kInstructionRowCount];
