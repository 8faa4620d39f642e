// The interactive debugger's stop test, its prompt and requests, and the listings it writes.
#include "engine/debugger.h"

#include <climits>
#include <string>
#include <string_view>

#include "builtins/console_stream.h"
#include "builtins/error_texts.h"
#include "engine/activation.h"
#include "engine/block_structure.h"
#include "engine/conditions.h"
#include "engine/instruction_table.h"
#include "engine/session.h"
#include "engine/startup.h"
#include "platform/error_stream.h"
#include "platform/terminal.h"
#include "source/clause.h"
#include "source/source_file.h"
#include "values/case_folding.h"
#include "values/exception.h"

int DebugStepLevel = 0;

void SetDebugStepLevel(int level) {
    DebugStepLevel = level;
    // Levels 0 and -1 both clear the bit. Assigning DebugStepLevel directly would leave the bit
    // out of step with it.
    SetProcessAttention(kAttendStepping, level > 0);
}

// Set once the first breakpoint is set, so that a run without any never looks for the current
// source at every clause.

namespace {

const Value kResultName("RESULT");

constexpr const char kHelpText[] =
    "Debug commands:\n"
    " args      -- show current procedure arguments\n"
    " br lno    -- set breakpoint at line lno (current source)\n"
    " cs        -- show call stack\n"
    " exit      -- end execution\n"
    " go [lno]  -- run to breakpoint & optionally set breakpoint at line lno\n"
    " lb        -- list breakpoints (current source)\n"
    " rb lno    -- remove breakpoint at line lno (current source)\n"
    " rb *      -- remove all breakpoints (current source)\n"
    " si        -- step into procedure\n"
    " so        -- step out of current procedure\n"
    " s         -- step to next instruction in current procedure\n"
    " (Enter)   -- step into procedure\n";

// The "context" request lists the chain of activations through the ContextVector class; its
// first element is the activation that runs this text, which the listing skips.
constexpr const char kContextProgram[] =
    "cv = ^^ ContextVector;"
    "do n=2 to cv ~ size;"
    "level = n - 1;"
    "call lineout ! , 'Execution context #'level '--' cv[ n ];"
    "end;";

constexpr const char kNoTerminal[] =
    " +++ No terminal to read debug requests from: execution goes on as for 'go' +++\n";
constexpr const char kEndOfInput[] = " +++ End of terminal input: execution goes on as for 'go' +++\n";

// The line about a missing terminal is written once per run.
bool noTerminalReported = false;

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    // The length test comes first because the loop indexes text by the prefix's length.
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (UpperByte(text[i]) != UpperByte(prefix[i])) return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsNoCase(text, word);
}

void Write(std::string_view text) {
    ErrorStreamWrite(text);
}

SourceFile* CurrentSource() {
    // The answer is null before a session exists, so callers must test it before touching the
    // breakpoints.
    return Session ? Session->CurrentSourceFile() : nullptr;
}

// The line number of a "br ", "go " or "rb " request: after the three characters and any blanks
// a decimal number of 1 or more; 0 when there is none.
int RequestedLine(std::string_view request) {
    // Callers pass the request with its trailing blanks removed, so "br " arrives as "br", shorter
    // than this start; the bounds tests then lead to 0. "br 12" gives 12 and "br -5" gives 0.
    size_t at = 3;
    while (at < request.size() && IsBlankOrTab(request[at])) ++at;
    if (at >= request.size() || request[at] < '0' || request[at] > '9') return 0;
    // The wider type holds one more digit after the cap at INT_MAX, so a number of any length is
    // read without overflow.
    long long number = 0;
    for (; at < request.size() && request[at] >= '0' && request[at] <= '9'; ++at) {
        number = number * 10 + (request[at] - '0');
        if (number > INT_MAX) number = INT_MAX;  // past every source's end
    }
    return static_cast<int>(number);
}

// The line must be 1 or more, which callers ensure through RequestedLine; only the upper end is
// tested here. A missing source gets the same complaint as a line past the end.
void SetBreakpoint(int line) {
    SourceFile* source = CurrentSource();
    const int count = SourceFile::LineCount(source);
    if (!source || line > count) {
        Value text = SourceDisplayName(source);
        text.Append(Format(" only has %d lines.\n", count).view());
        Write(text.view());
        return;
    }
    source->breakpoints.insert(line);
    // StopTest looks at breakpoints only while this bit is set, so a breakpoint inserted without
    // it would not stop the run.
    SetProcessAttention(kAttendBreakpoints, true);
}

void ListCurrentBreakpoints() {
    Value listing;
    ListBreakpoints(CurrentSource(), listing);
    Write(listing.view());
}

void RemoveAllBreakpoints() {
    SourceFile* source = CurrentSource();
    // Only the current source's breakpoints go. The attention bit stays set, since other sources
    // may still have some.
    if (source) source->breakpoints.clear();
    Value text("All breakpoints removed for ");
    text.Append(SourceDisplayName(source).view());
    text.Append('\n');
    Write(text.view());
}

void RemoveBreakpoint(int line) {
    SourceFile* source = CurrentSource();
    // Success is silent; a line without a breakpoint gets the complaint and then the list of those
    // that exist.
    if (source && source->breakpoints.erase(line) != 0) return;
    Value text = Format("A breakpoint is not defined at line #%d in ", line);
    text.Append(SourceDisplayName(source).view());
    text.Append('\n');
    Write(text.view());
    ListCurrentBreakpoints();
}

void WriteEvaluationError(const ExecutorException& error) {
    Write(Format("Error %d %s (%s)\n", error.errorNumber, ErrorTextFor(error.errorNumber),
                 ConditionName(error.category))
              .view());
}

// Typed text runs with tracing off, no stop inside it and the program's traps out of its reach;
// all of that is put back however the text ends.
class EvaluationScope {
  public:
    // The trace settings are read in the initializers, before the body switches tracing off; read
    // later, they would be the debugger's own and the program's would be lost.
    explicit EvaluationScope(ProcedureActivation& activation)
        : activation_(activation),
          keptInteractive_(activation.InteractiveTrace()),
          keptSetting_(activation.TraceSettingText()) {
        activation.SetTraceOption(Value("off"));
        activation.isDebuggerEvaluation = 1;
        // The save must come before the loop, which overwrites the traps it copies.
        activation.SaveOrRestoreTraps(true);
        for (ConditionTrap& trap : activation.traps) {
            trap.state = kTrapOff;
            // Clearing the state alone is not enough: Take judges a SYNTAX trap by its mode, and
            // would still answer the program's label for an error in the typed text.
            trap.mode = kTrapNotSet;
        }
    }
    ~EvaluationScope() {
        // Trap or trace settings that the typed text changed in this activation are undone here as
        // well.
        activation_.SaveOrRestoreTraps(false);
        activation_.isDebuggerEvaluation = 0;
        activation_.SetTraceSetting(keptSetting_);
        activation_.SetInteractiveTrace(keptInteractive_);
    }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;

  private:
    ProcedureActivation& activation_;
    int keptInteractive_;
    Value keptSetting_;
};

// Text typed at the prompt reaches this point when no debugger request matches it. "say x + 1" is
// run as "call lineout '!', x + 1", "context" is replaced by the listing program, and other text
// runs as typed.
void Evaluate(ProcedureActivation& activation, std::string_view request, std::string_view word) {
    Value program;
    if (StartsNoCase(request, "say ")) {
        // To the terminal, whatever standard output is redirected to.
        program = Value("call lineout '!', ");
        program.Append(request.substr(4));
    } else if (EqualsNoCase(word, "context")) {
        program = Value(kContextProgram);
    } else {
        program = Value(request);
    }
    // Being declared outside the try block, the scope is still in force while an error is
    // reported, and it is unwound when an exception leaves this function.
    EvaluationScope scope(activation);
    try {
        activation.Interpret(program);
    } catch (ExecutorException& error) {
        // An EXIT inside a function that the text called ends the run as it would anywhere.
        if (error.category == kConditionExitFromFunction) throw;
        WriteEvaluationError(error);
    }
}

// The request line, read whole from the terminal; false when there is no terminal or its input
// has ended.
bool ReadRequest(Value& line) {
    // Both failures make DebuggerPrompt run on. A missing terminal is reported once, but the end
    // of input is reported each time a prompt meets it.
    if (!platform::TerminalAvailable()) {
        if (!noTerminalReported) Write(kNoTerminal);
        noTerminalReported = true;
        return false;
    }
    if (!ReadConsoleLine(line)) {
        Write(kEndOfInput);
        return false;
    }
    return true;
}

}  // namespace

void ShowDebugHelp(const Value* request) {
    if (request) {
        Value text(StartsNoCase(request->view(), "rb") ? "Unrecognized debug request (breakpoint# expected): "
                                                       : "Unrecognized debug request (line# expected): ");
        text.Append(request->view());
        text.Append("\n\n");
        Write(text.view());
    }
    Write(kHelpText);
}

void ShowArguments(const ActivationContext& activation) {
    const ValueList* arguments = activation.arguments;
    // A null list and an empty one are both reported as no arguments.
    if (!arguments || arguments->empty()) {
        Value text("There are no arguments to procedure: ");
        text.Append(activation.name.view());
        text.Append('\n');
        Write(text.view());
        return;
    }
    for (size_t i = 0; i < arguments->size(); ++i) {
        Write(Format("  Arg(%zu)\n", i + 1).view());
        (*arguments)[i].Display(2, true);
    }
}

// The order of tests matters: typed text does not stop its own activation, and a DEBUGBREAK clause
// stops whatever the step level is. A clause too deep for stepping still goes on to the breakpoint
// test, so a breakpoint inside a procedure being stepped over is honoured.
bool ProcedureActivation::StopTest(Clause& clause, bool announce) {
    if (isDebuggerEvaluation) return false;
    if (clause.kind == kKindDebugBreak) return true;
    if (DebugStepLevel > 0) {
        const int depth = Depth();
        // After "s" at depth 2 the level is 2: clauses at depth 3 run through, while those at
        // depth 2 or 1 stop. Depth 1 is below the level, so its procedure is announced.
        if (depth <= DebugStepLevel) {
            if (announce && depth < DebugStepLevel) {
                Value text = Format("Procedure level#%d -- procedure: ", depth);
                text.Append(name.view());
                text.Append('\n');
                Write(text.view());
            }
            return true;
        }
    }
    if (!AnyBreakpointsSet()) return false;
    const SourceFile* source = CurrentSource();
    if (!source || source->breakpoints.count(clause.line) == 0) return false;
    if (announce) Write(Format("Break at line #%d\n", clause.line).view());
    return true;
}

// Answers true when the program may go on and false only for the "exit" request. An EXIT in typed
// text shows up as an ended activation at the top of the loop and answers true.
bool ProcedureActivation::DebuggerPrompt(Clause& clause) {
    // A count of 3 lets two calls pass without a prompt; the third brings it to 0 and prompts.
    if (traceSkipCount > 0) {
        --traceSkipCount;
        if (traceSkipCount >= 1) return true;
    }
    bool stay = false;
    for (;;) {
        // Typed text may have ended the run (EXIT, RETURN); the run loop sees to the rest.
        if (IsEnded()) return true;
        // Asked again on every round, because the last request may have changed tracing, stepping
        // or breakpoints. Announcing is off so that the stop is not reported twice.
        if (!InteractiveTrace() && !StopTest(clause, false) && !stay) return true;
        ViewerShowLine(clause.line);
        Write(Format("#%d ? ", clause.line).view());

        Value line;
        if (!ReadRequest(line)) {
            // Nobody can answer: run on as "go" rather than wait for ever.
            SetDebugStepLevel(0);
            SetTraceOption(Value("off"));
            return true;
        }
        // The whole line counts, leading blanks included: 255 characters pass and 256 are refused.
        if (line.size() > kMaxDebugRequestLength) {
            // Refused whole: no part of it runs, now or as a further request.
            Write(
                Format("Debug request refused: longer than %zu characters\n", kMaxDebugRequestLength).view());
            stay = true;
            continue;
        }
        std::string_view request = line.view();
        size_t first = 0;
        while (first < request.size() && IsBlankOrTab(request[first])) ++first;
        // A blank line lets the program go on; in the alternative mode it also means "si".
        if (first == request.size()) {
            if (Switches.altDebug) SetDebugStepLevel(kStepIntoEverything);
            return true;
        }
        Value echo("Trace request: ");
        echo.Append(request);
        echo.Append('\n');
        Write(echo.view());
        // request and word are views into line, which lives for one round of the loop, so neither
        // may be kept beyond it.
        request.remove_prefix(first);
        // The request words are matched without the blanks that may trail them.
        std::string_view word = request;
        while (!word.empty() && IsBlankOrTab(word.back())) word.remove_suffix(1);

        if (EqualsNoCase(word, "trace") || StartsNoCase(request, "trace ")) {
            try {
                // Either form matched above has at least five characters, so substr(5) is in
                // range; a bare "trace" passes an empty text or just blanks.
                SetTraceOption(Value(request.substr(5)));
            } catch (ExecutorException& error) {
                WriteEvaluationError(error);
            }
            // Ends stepping. As stay is not set here, the test at the top of the loop decides
            // whether the prompt remains under the new trace setting.
            if (!isDebuggerEvaluation) SetDebugStepLevel(-1);
            continue;
        }
        if (EqualsNoCase(word, "exit")) {
            DropVariable(kResultName);
            EndProgram(NilValue);
            return false;
        }
        if (EqualsNoCase(word, "help") || word == "?") {
            ShowDebugHelp(nullptr);
            continue;
        }
        if (EqualsNoCase(word, "si")) {
            SetDebugStepLevel(kStepIntoEverything);
            return true;
        }
        if (EqualsNoCase(word, "s")) {
            // Procedures called from here are deeper than this level and run without stepping
            // stops; returning to the caller stops there.
            SetDebugStepLevel(Depth());
            return true;
        }
        if (EqualsNoCase(word, "so")) {
            // From depth 3 this sets 2, so the next stepping stop is in the caller or further out.
            // The outermost activation has no caller and gets 0, which runs on as without
            // stepping.
            SetDebugStepLevel(caller ? caller->Depth() : 0);
            return true;
        }
        if (EqualsNoCase(word, "go")) {
            SetDebugStepLevel(0);
            SetTraceOption(Value("off"));
            return true;
        }
        if (EqualsNoCase(word, "cs")) {
            // Counts down while the loop walks outward through the callers, so the innermost
            // activation is listed first with the highest number.
            int depth = Depth();
            for (ActivationContext* a = this; a; a = a->caller, --depth) {
                const auto* procedure = AsProcedure(a);
                // AsProcedure may answer null, so it is tested before the flag is read. The
                // activation without a caller is the COMMAND, unless it was called as a function.
                const char* kind = procedure && procedure->calledAsFunction ? "FUNCTION"
                                   : a->caller                              ? "SUBROUTINE"
                                                                            : "COMMAND";
                Value text = Format(" #%d ---  #%s : ", depth, kind);
                text.Append(a->name.view());
                text.Append('\n');
                Write(text.view());
                ShowArguments(*a);
            }
            stay = true;
            continue;
        }
        if (EqualsNoCase(word, "args")) {
            ShowArguments(*this);
            stay = true;
            continue;
        }
        if (EqualsNoCase(word, "lb")) {
            ListCurrentBreakpoints();
            stay = true;
            continue;
        }
        // A copy of the trimmed request for the complaints below, since ShowDebugHelp takes a
        // Value and not a view.
        const Value requestText(word);
        if (StartsNoCase(request, "br ")) {
            const int target = RequestedLine(word);
            if (target > 0) {
                SetBreakpoint(target);
            } else {
                ShowDebugHelp(&requestText);
            }
            stay = true;
            continue;
        }
        if (StartsNoCase(request, "go ")) {
            const int target = RequestedLine(word);
            // Without a usable line the program does not start running: the help is shown and the
            // prompt stays.
            if (target <= 0) {
                ShowDebugHelp(&requestText);
                stay = true;
                continue;
            }
            SetBreakpoint(target);
            SetDebugStepLevel(0);
            SetTraceOption(Value("off"));
            return true;
        }
        if (StartsNoCase(request, "rb ")) {
            if (request.find('*') != std::string_view::npos) {
                RemoveAllBreakpoints();
            } else if (const int target = RequestedLine(word); target > 0) {
                RemoveBreakpoint(target);
            } else {
                ShowDebugHelp(&requestText);
            }
            stay = true;
            continue;
        }
        // Catches forms without their blank or number, such as "br" or "go10". It must follow the
        // full forms above, which begin with the same letters, and precede Evaluate, which would
        // run the text as program code.
        if (StartsNoCase(request, "br") || StartsNoCase(request, "go") || StartsNoCase(request, "rb")) {
            ShowDebugHelp(&requestText);
            stay = true;
            continue;
        }
        Evaluate(*this, request, word);
    }
}
