// Clause texts for trace lines, the SYNTAX report and the statement error summary are made by
// Clause::SourceText, Clause::ResultTraceText and Clause::LineNumberText (source/clause.h).
// They are rebuilt from the clause's tokens, so plain and chilled sources show the same text.
#pragma once

#include "source/clause.h"

// The indentation of a clause at the given block depth: two blanks per level.
void AppendIndentation(Value& out, int depth);
