// libFuzzer target: arbitrary bytes go through everything a program meets before its first
// clause runs: the source lines, the scanner, operator resolution, clause parsing and the
// block-structure check. A bad input must end in the reader's or the parser's own error (a
// report, or a language error thrown as ExecutorException, which the interpreter reports),
// never in a crash, a sanitizer report, another exception or a hang.
//
// Each input is read three ways, so that one corpus reaches every path of the parser:
//   1. as a program file, with the default start-up switches;
//   2. as a class source (LOCAL, SHARED, STATIC and CLASS ... EXTENDS register with the class
//      being prepared), with the extensions on and the strict CALL forms off;
//   3. as the one-line text of an INTERPRET instruction (line ends are then ordinary bytes).
// The second and third readings start with empty token and clause vectors, so that they grow
// (and move) while the clauses are built: a clause must never point into a moved vector.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/block_structure.h"
#include "engine/parse_driver.h"
#include "engine/procedure_body.h"
#include "engine/startup.h"
#include "source/class_preparation.h"
#include "source/clause.h"
#include "source/loop_control.h"
#include "source/scanner.h"
#include "source/source_file.h"
#include "values/exception.h"
#include "values/value.h"

namespace {

// The lines of a plain program file: LF ends a line, a CR just before it belongs to the line
// end, and a final line end adds no empty line.
void SplitLines(ValueList& lines, std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return;
        }
        const size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

// Releases the loop controls however the parse ended.
struct ParsedClauses {
    explicit ParsedClauses(size_t reserve) { clauses.reserve(reserve); }
    ~ParsedClauses() { DeleteLoopControls(clauses); }
    ParsedClauses(const ParsedClauses&) = delete;
    ParsedClauses& operator=(const ParsedClauses&) = delete;
    ClauseVector clauses;
};

void ReadParseAndCheckOnce(SourceFile& source, size_t tokenReserve, size_t clauseReserve,
                           const Value& context) {
    TokenVector tokens;
    tokens.reserve(tokenReserve);
    if (ReadSourceTokens(source, tokens) != 0) return;
    ParsedClauses parsed(clauseReserve);
    if (!ParseClauses(tokens, parsed.clauses, &context)) return;
    ProcedureBody body;
    body.clauses = &parsed.clauses;
    CheckBlockStructure(body);
    // The label map is built from the checked clauses; any name will do.
    body.FindLabel(Value("START"));
}

// A language error is one of the parser's own answers: whoever reads a source reports it (for a
// class source, whoever loads the class, as the SYNTAX condition).
void ReadParseAndCheck(SourceFile& source, size_t tokenReserve, size_t clauseReserve, const Value& context) {
    try {
        ReadParseAndCheckOnce(source, tokenReserve, clauseReserve, context);
    } catch (const ExecutorException&) {
    }
}

void SetSwitches(bool plus, bool strict) {
    Switches.validateOnly = false;
    Switches.plusSyntax = plus;
    Switches.strict = strict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    {
        SetSwitches(false, true);
        SourceFile program;
        program.name = "fuzz.rex";
        SplitLines(program.lines, text);
        ReadParseAndCheck(program, 2000, 200, program.name);
    }
    {
        SetSwitches(true, false);
        SourceFile classSource;
        classSource.name = "fuzz.zc";
        SplitLines(classSource.lines, text);
        ClassPreparation preparation;
        preparation.name = "FUZZ";
        ClassPreparationScope scope(preparation);
        // A declaration that a class source may not make (LOCAL, SHARED and STATIC naming one
        // variable twice, a compound name) is raised as the SYNTAX condition.
        ReadParseAndCheck(classSource, 0, 0, Value("class FUZZ"));
    }
    {
        SetSwitches(false, true);
        SourceFile interpretText{Value(text)};
        ReadParseAndCheck(interpretText, 0, 0, Value("INTERPRET"));
    }
    return 0;
}
