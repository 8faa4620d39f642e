// The parse handlers of the instruction rows (source/instruction_list.h names each row's), with
// the ParseHandler signature. On entry the cursor is just past the keyword (the keyword rows) or
// at the clause's first token (assignment, label, command, object statement).
#pragma once

#include <cstddef>

#include "source/clause.h"
#include "source/instruction_list.h"

#define ZAV_DECLARE_PARSE_HANDLER(kind, keyword, parse, execute, block, quiet) \
    Clause& parse(TokenVector& tokens, size_t& cursor, Clause& clause);
ZAV_INSTRUCTION_LIST(ZAV_DECLARE_PARSE_HANDLER)
#undef ZAV_DECLARE_PARSE_HANDLER
