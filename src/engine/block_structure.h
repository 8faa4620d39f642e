// The block-structure pre-pass over a clause vector (ProcedureBody::ResolveBlockStructure and
// ProcedureBody::FindLabel, declared with the record in engine/procedure_body.h), and the helpers
// that the run loop and the debugger use with its result.
//
// The pre-pass matches every DO, LOOP, SELECT, IF/THEN/ELSE, WHEN, OTHERWISE, CATCH and FINALLY
// with its END or its branch, resolves LEAVE and ITERATE to their loops and fills each clause's
// link fields (depth, nextIndex, skipIndex, target, selectClause, closesSelect, handlerIndices,
// finallyNextIndex), so that the run loop never searches at run time. Structural errors are
// stored in the clause (syntaxError) and clear structureOk; most of them stop the check.
#pragma once

#include <vector>

#include "engine/procedure_body.h"
#include "source/clause.h"
#include "values/value.h"

class SourceFile;

// More open blocks than this at one place is error 11 ("Control stack full").
inline constexpr int kMaxOpenBlocks = 5000;

// Runs the three passes over the clauses and fills the body's maps; answers whether the
// structure is sound. Unlike ProcedureBody::ResolveBlockStructure it never ends the process.
bool CheckBlockStructure(ProcedureBody& body);

// The "/Validate" summary: nothing for a sound clause vector; otherwise "Statement error
// summary" and, per clause with an error, its line and text and "    Error(N) text".
Value& StatementErrorSummary(const ClauseVector& clauses, Value& out);

// The source's name, or "(none)".
Value SourceDisplayName(const SourceFile* source);
// The debugger's breakpoint listing of a source, appended to out.
Value& ListBreakpoints(const SourceFile* source, Value& out);
