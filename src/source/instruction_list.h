// Every instruction kind, declared once: its keyword, its parse handler, its execute handler and
// what the block-structure pass and the run loop's quiet path do with a clause of the kind. The
// kind numbers, the keyword lookup, the instruction table and the run loop's role table are all
// made from this list, so a new instruction is one row here (in its keyword's place: the
// keywords stay in ascending byte order, which a compile-time check holds them to) and its two
// handlers.
//
// X(Kind, keyword, parse handler, execute handler, block role, quiet role). Block roles: Branch
// (IF, ELSE, WHEN, OTHERWISE: an instruction follows), EndBlock (closed by an END), Section
// (CATCH, FINALLY) or None. Quiet roles (engine/run_loop.cpp): FullPath, the run loop's own
// handling; RunRow, the row alone; RunRowUnlessTrapOn, the row unless the clause sets a trap ON
// (a delayed condition may be delivered); RunRowIfLoop, the row for a loop and a jump on for a
// plain DO; JumpNext and JumpSkip, on to nextIndex or skipIndex without a row.
//
// The rows whose keyword is lower case are the pseudo-kinds, which no word matches; they come
// last. Rows that share a syntax share a parse handler; ExecuteNothing serves every row with no
// run-time effect of its own.
#pragma once

#include <cstddef>

#define ZAV_INSTRUCTION_LIST(X)                                                           \
    X(Address, "ADDRESS", ParseAddress, ExecuteAddress, None, RunRow)                     \
    X(Arg, "ARG", ParseTemplateInstruction, ExecuteArg, None, RunRow)                     \
    X(Call, "CALL", ParseCall, ExecuteCall, None, RunRowUnlessTrapOn)                     \
    X(Catch, "CATCH", ParseCatch, ExecuteCatch, Section, FullPath)                        \
    X(Class, "CLASS", ParseClass, ExecuteClass, None, RunRow)                             \
    X(DebugBreak, "DEBUGBREAK", ParseNop, ExecuteNothing, None, FullPath)                 \
    X(Do, "DO", ParseDo, ExecuteDo, EndBlock, RunRowIfLoop)                               \
    X(Drop, "DROP", ParseDrop, ExecuteDrop, None, RunRow)                                 \
    X(Else, "ELSE", ParseKeywordAlone, ExecuteNothing, Branch, JumpSkip)                  \
    X(End, "END", ParseEnd, ExecuteNothing, None, JumpNext)                               \
    X(Exit, "EXIT", ParseExpressionInstruction, ExecuteExit, None, RunRow)                \
    X(Finally, "FINALLY", ParseFinallyMethod, ExecuteFinally, Section, FullPath)          \
    X(If, "IF", ParseIf, ExecuteIf, Branch, RunRow)                                       \
    X(Interpret, "INTERPRET", ParseExpressionInstruction, ExecuteInterpret, None, RunRow) \
    X(Iterate, "ITERATE", ParseIterateLeave, ExecuteIterate, None, RunRow)                \
    X(Leave, "LEAVE", ParseIterateLeave, ExecuteLeave, None, RunRow)                      \
    X(Local, "LOCAL", ParseClassVariableList, ExecuteNothing, None, RunRow)               \
    X(Loop, "LOOP", ParseLoop, ExecuteLoop, EndBlock, RunRowIfLoop)                       \
    X(Method, "METHOD", ParseFinallyMethod, ExecuteNothing, None, FullPath)               \
    X(Nop, "NOP", ParseNop, ExecuteNothing, None, RunRow)                                 \
    X(Numeric, "NUMERIC", ParseNumeric, ExecuteNumeric, None, RunRow)                     \
    X(Options, "OPTIONS", ParseExpressionInstruction, ExecuteNothing, None, RunRow)       \
    X(Otherwise, "OTHERWISE", ParseKeywordAlone, ExecuteNothing, Branch, RunRow)          \
    X(Parse, "PARSE", ParseParse, ExecuteParse, None, RunRow)                             \
    X(Procedure, "PROCEDURE", ParseProcedure, ExecuteProcedure, None, FullPath)           \
    X(Pull, "PULL", ParseTemplateInstruction, ExecutePull, None, RunRow)                  \
    X(Push, "PUSH", ParseExpressionInstruction, ExecutePush, None, RunRow)                \
    X(Queue, "QUEUE", ParseExpressionInstruction, ExecuteQueue, None, RunRow)             \
    X(Return, "RETURN", ParseExpressionInstruction, ExecuteReturn, None, RunRow)          \
    X(Say, "SAY", ParseExpressionInstruction, ExecuteSay, None, RunRow)                   \
    X(Select, "SELECT", ParseKeywordAlone, ExecuteSelect, EndBlock, RunRow)               \
    X(Shared, "SHARED", ParseClassVariableList, ExecuteNothing, None, RunRow)             \
    X(Signal, "SIGNAL", ParseSignal, ExecuteSignal, None, RunRowUnlessTrapOn)             \
    X(Static, "STATIC", ParseClassVariableList, ExecuteNothing, None, RunRow)             \
    X(Then, "THEN", ParseKeywordAlone, ExecuteNothing, None, RunRow)                      \
    X(Trace, "TRACE", ParseTrace, ExecuteTrace, None, RunRow)                             \
    X(Upper, "UPPER", ParseUpper, ExecuteUpper, None, RunRow)                             \
    X(When, "WHEN", ParseWhen, ExecuteWhen, Branch, RunRow)                               \
    X(Assignment, "assignment", ParseAssignment, ExecuteAssignment, None, RunRow)         \
    X(Label, "label", ParseLabel, ExecuteNothing, None, FullPath)                         \
    X(SystemCommand, "systemCommand", ParseCommand, ExecuteCommand, None, RunRow)         \
    X(ObjectStatement, "zavObjectStatement", ParseCommand, ExecuteObjectStatement, None, RunRow)

// The kind of a clause: its row in the list.
enum InstructionKind : int {
#define ZAV_INSTRUCTION_KIND(kind, keyword, parse, execute, block, quiet) kKind##kind,
    ZAV_INSTRUCTION_LIST(ZAV_INSTRUCTION_KIND)
#undef ZAV_INSTRUCTION_KIND
        kInstructionRowCount,
    kKindNoClause = 99,  // no clause left; has no row
};

// What the block-structure pass makes of a clause of the kind.
enum class BlockRole : unsigned char { None, Branch, EndBlock, Section };

// The keyword column.
inline constexpr const char* kInstructionKeywords[kInstructionRowCount] = {
#define ZAV_INSTRUCTION_KEYWORD(kind, keyword, parse, execute, block, quiet) keyword,
    ZAV_INSTRUCTION_LIST(ZAV_INSTRUCTION_KEYWORD)
#undef ZAV_INSTRUCTION_KEYWORD
};

inline constexpr BlockRole kBlockRoles[kInstructionRowCount] = {
#define ZAV_INSTRUCTION_BLOCK_ROLE(kind, keyword, parse, execute, block, quiet) BlockRole::block,
    ZAV_INSTRUCTION_LIST(ZAV_INSTRUCTION_BLOCK_ROLE)
#undef ZAV_INSTRUCTION_BLOCK_ROLE
};

inline constexpr BlockRole BlockRoleOf(int kind) {
    return kind >= 0 && kind < kInstructionRowCount ? kBlockRoles[kind] : BlockRole::None;
}

namespace instruction_list_detail {
constexpr bool IsKeyword(const char* text) {
    return text[0] >= 'A' && text[0] <= 'Z';
}
constexpr int KeywordRowCount() {
    int count = 0;
    while (count < kInstructionRowCount && IsKeyword(kInstructionKeywords[count])) ++count;
    return count;
}
constexpr bool Before(const char* a, const char* b) {
    for (size_t i = 0;; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
        if (x == 0) return false;
    }
}
constexpr bool KeywordsInOrder() {
    for (int row = 1; row < KeywordRowCount(); ++row) {
        if (!Before(kInstructionKeywords[row - 1], kInstructionKeywords[row])) return false;
    }
    for (int row = KeywordRowCount(); row < kInstructionRowCount; ++row) {
        if (IsKeyword(kInstructionKeywords[row])) return false;
    }
    return true;
}
}  // namespace instruction_list_detail

// Rows 0 to kKeywordRowCount - 1 are the keywords, which FindInstructionKeyword bisects; the
// pseudo-kinds follow.
inline constexpr int kKeywordRowCount = instruction_list_detail::KeywordRowCount();
static_assert(instruction_list_detail::KeywordsInOrder(),
              "the keyword rows must come first, in ascending byte order");
