/*
 * Builds the table by position: kind, block and quiet are dropped, so list order alone fixes each
 * row.
 */
#include "engine/instruction_table.h"

#include "engine/execute_handlers.h"
#include "source/parse_handlers.h"

const InstructionRow InstructionTable[kInstructionRowCount] = {
#define ZAV_INSTRUCTION_ROW(kind, keyword, parse, execute, block, quiet) {keyword, parse, execute},
    ZAV_INSTRUCTION_LIST(ZAV_INSTRUCTION_ROW)
#undef ZAV_INSTRUCTION_ROW
};
