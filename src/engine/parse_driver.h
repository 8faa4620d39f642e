// Cutting a resolved token vector into clauses, each filled by its instruction row's parse
// handler, and the report of the first syntax error found.
#pragma once

#include <vector>

#include "source/clause.h"
#include "source/source_file.h"
#include "values/value.h"

// Appends one clause per clause of the tokens. False after a syntax error, which has then been
// reported on the error stream; the clauses before it stay in the vector. contextName (may be
// null) is shown as "Source context: ": the program's path, "INTERPRET", or a class's text.
bool ParseClauses(TokenVector& tokens, std::vector<Clause>& clauses, const Value* contextName);

// Reads and parses a program file a part of its lines at a time, so that only one part's tokens
// are held beside the clauses. False, with nothing written and no clause appended, when the
// source has a bad token, an operator error or a syntax error, or its parsing writes to the
// error stream: the caller then reads it whole with ReadSourceTokens and ParseClauses, which
// report it as they always have. `partLines` is the lines read at a time: the default is enough
// that a part's start costs nothing, few enough that a part's tokens stay small beside the clauses.
inline constexpr int kSourcePartLines = 1024;
bool ParseSourceInParts(SourceFile& source, std::vector<Clause>& clauses, int partLines = kSourcePartLines);

// Writes the syntax report of the clause: "Error N text (SYNTAX)", "Error occurred in
// statement# N", the statement source, the optional contexts and the error token's location.
// The "Statement context: " line names the current activation, when there is one.
void WriteSyntaxReport(const Clause& clause, const Value* contextName);
