// Built-ins that report on the running program and its surroundings or act on them: ADDRESS,
// ARG, CONDITION, LINESIZE, SCRSIZE, NAP, QUALIFY, QUEUED, SOURCELINE, SYMBOL, USERID, TRACE and
// RAISEOBJECTION.
#include "builtins/program_info.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "collections/vector_family.h"
#include "engine/activation.h"
#include "engine/conditions.h"
#include "engine/object_targets.h"
#include "engine/session.h"
#include "engine/startup.h"
#include "platform/clock.h"
#include "platform/error_stream.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "source/source_file.h"
#include "values/arguments.h"
#include "values/chars.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

// N is accepted here although ApplyTraceSetting stores it as F, so a setting read back never shows
// the N.
constexpr std::string_view kTraceLetters = "ACEFILNOR";

// Turns a pending halt request into a HALT condition in the running procedure. NAP calls it after
// each slice of sleep, so that a long nap can be interrupted.
void CheckHaltInCurrentActivation() {
    if (!TakeHaltRequest()) return;
    RaiseInCurrentProcedure(kConditionHalt, kErrorProgramInterrupted, Value("Program halted."));
}

// The position of the letter a TRACE setting names: after one optional "?".
size_t TraceLetterPosition(std::string_view setting) {
    return !setting.empty() && setting[0] == '?' ? 1 : 0;
}

// Removes spaces only, not tabs. The result is a view into the caller's text and must not outlive
// it; a text of nothing but spaces becomes empty.
std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// --- TRACE setting -------------------------------------------------------------------------

bool IsValidTraceSetting(std::string_view setting) {
    const size_t at = TraceLetterPosition(setting);
    // The empty setting and a lone "?" have no letter to check, and both are valid.
    if (at >= setting.size()) return true;
    // Only the first letter counts, in either case: "?results" passes because of its r.
    return kTraceLetters.find(UpperByte(setting[at])) != std::string_view::npos;
}

// Gives the setting in the form ApplyTraceSetting reads, such as "?R". Since "?" toggles there,
// applying this text again while interactive tracing is still on switches it off.
Value TraceSettingTextOf(const ActivationContext& activation) {
    Value text;
    if (activation.InteractiveTrace()) text.Append('?');
    text.Append(activation.TraceLetter());
    return text;
}

// Changes the activation's trace setting and returns the previous one. An invalid setting changes
// nothing and is not reported, so callers that must report it check with IsValidTraceSetting
// first.
Value ApplyTraceSetting(ActivationContext& activation, const Value& setting) {
    // Taken before any change, since the text is built from the activation's current state.
    Value old = TraceSettingTextOf(activation);
    const std::string_view text = setting.view();
    if (!IsValidTraceSetting(text)) return old;
    const size_t at = TraceLetterPosition(text);
    // "?" flips interactive tracing rather than turning it on: "?R" given twice leaves the letter
    // R with interactive tracing off again.
    if (at == 1) activation.SetInteractiveTrace(!activation.InteractiveTrace());
    char letter;
    if (at < text.size()) {
        letter = UpperByte(text[at]);
    } else if (at == 1) {
        letter = activation.TraceLetter();  // "?" alone: only the toggle
    } else {
        letter = 'N';  // the empty setting, as the TRACE instruction reads it
    }
    if (letter == 'N') letter = 'F';
    activation.SetTraceLetter(letter);
    // O also ends interactive tracing, even for "?O", whose toggle has just run. The activation
    // keeps the letter O, while the global CurrentTraceLetter becomes 0.
    if (letter == 'O') {
        activation.SetInteractiveTrace(false);
        CurrentTraceLetter = 0;
    } else {
        CurrentTraceLetter = letter;
    }
    return old;
}

bool ApplyTraceSettingFromEnvironment(ActivationContext& activation, const char* variableName,
                                      const Value& setting) {
    // Checked here because the return value of ApplyTraceSetting does not tell a refused setting
    // from an applied one. A bad value costs only a warning and the program goes on.
    if (!IsValidTraceSetting(setting.view())) {
        Value warning;
        FormatString(warning, "Warning: %s ignored, '%s' is not a valid TRACE setting\n", variableName,
                     setting.c_str());
        ErrorStreamWrite(warning.view());
        return false;
    }
    ApplyTraceSetting(activation, setting);
    return true;
}

// --- Bodies --------------------------------------------------------------------------------

void BuiltinAddress(Value& result, ValueList&) {
    result = Session->addressEnvironment;
}

void BuiltinArg(Value& result, ValueList& args) {
    static const ValueList noArguments;
    // Without an activation, or with one that has no argument list, the static empty list stands
    // in, so ARG() answers 0.
    const ValueList& list =
        CurrentActivation && CurrentActivation->arguments ? *CurrentActivation->arguments : noArguments;
    if (!IsGivenAt(args, 0)) {
        result = CountToValue(list.size());
        return;
    }
    const int64_t n = WholeNumberArgument(args[0]);
    // An index outside 1 to the list size reads as NilValue instead of touching the list. The test
    // for n >= 1 comes before the cast, which would turn a negative number into a huge one.
    const Value& argument = n >= 1 && static_cast<uint64_t>(n) <= list.size() ? list[n - 1] : NilValue;
    const bool given = IsArgumentGiven(argument);
    if (IsGivenAt(args, 1)) {
        // Only a first letter E asks whether the argument exists; any other option, an empty one
        // included, asks whether it was omitted.
        const bool askExists = !args[1].empty() && UpperByte(args[1][0]) == 'E';
        result = (askExists ? given : !given) ? "1" : "0";
        return;
    }
    if (given) {
        result = argument;
    } else {
        result.AssignText("");
    }
}

void BuiltinCondition(Value& result, ValueList& args) {
    const InterpreterSession& session = *Session;
    // Condition number 999 gives an empty text whatever the option, so the option is not examined
    // at all.
    if (session.currentConditionNumber == 999) {
        result.AssignText("");
        return;
    }
    // A missing or empty option means I. Letters other than C, D and S fall to the default case as
    // well and give the instruction.
    const char option = IsGivenAt(args, 0) && !args[0].empty() ? UpperByte(args[0][0]) : 'I';
    switch (option) {
        case 'C':
            result = ConditionName(session.currentConditionNumber);
            break;
        case 'D':
            if (session.currentConditionExtraText.empty()) {
                result = session.currentConditionErrorText;
            } else {
                Value text(session.currentConditionErrorText.view());
                text.Append("\n  ");
                text.Append(session.currentConditionExtraText.view());
                result = std::move(text);
            }
            break;
        case 'S':
            // Asks the current activation for the trap's state now, not for a state saved when the
            // condition was raised.
            result = TrapStateName(
                CurrentActivation ? CurrentActivation->TrapState(session.currentConditionNumber) : kTrapOff);
            break;
        default:
            result = session.currentConditionInstruction;
            break;
    }
}

void BuiltinLineSize(Value& result, ValueList&) {
    result = IntegerToValue(platform::ErrorStreamTerminalSize().columns);
}

void BuiltinScrSize(Value& result, ValueList&) {
    // The size is that of the terminal on the error stream, as for LINESIZE, and rows come before
    // columns in the answer.
    const platform::TerminalSize size = platform::ErrorStreamTerminalSize();
    Value text;
    FormatString(text, "%d %d", size.rows, size.columns);
    result = std::move(text);
}

void BuiltinNap(Value& result, ValueList& args) {
    platform::Clock& clock = platform::CurrentClock();
    // Only the leading integer counts: '2.9' naps 2 milliseconds.
    for (int64_t left = TextToInt64(args[0].view()); left > 0; left -= 1000) {
        clock.Sleep(static_cast<uint32_t>(std::min<int64_t>(left, 1000)), &HaltRequested);
        CheckHaltInCurrentActivation();
    }
    result = CountToValue(clock.Ticks());
}

void BuiltinQualify(Value& result, ValueList& args) {
    if (!IsGivenAt(args, 0) || args[0].empty()) {
        result.AssignText("");
        return;
    }
    const std::string path = args[0].str();
    if (!platform::StatusOf(path.c_str()).exists) {
        Value text;
        FormatString(text, "Stream name '%s' does not exist", path.c_str());
        RaiseInCurrentProcedure(kConditionSyntax, kErrorSourceAccess, text);
    }
    // The path keeps its case and its "/": on this platform either change would name another
    // file.
    const std::optional<std::string> full = platform::QualifiedName(path);
    // The empty result matters only when the raise hands control back here; it keeps the missing
    // name from being read below.
    if (!full) {
        Value text;
        FormatString(text, "Invalid stream name '%s' ?", path.c_str());
        RaiseInCurrentProcedure(kConditionSyntax, kErrorSourceAccess, text);
        result.AssignText("");
        return;
    }
    result = *full;
}

void BuiltinQueued(Value& result, ValueList&) {
    result = IntegerToValue(Session->QueuedLineCount());
}

void BuiltinSourceLine(Value& result, ValueList& args) {
    // Outside any procedure the source is null, and the null is passed on to SourceFile::LineCount
    // rather than handled here.
    const ProcedureActivation* activation = CurrentProcedureActivation();
    const SourceFile* source = activation ? activation->source : nullptr;
    const int count = SourceFile::LineCount(source);
    if (!IsGivenAt(args, 0)) {
        result = IntegerToValue(count);
        return;
    }
    const int32_t n = WholeNumberArgument(args[0]);
    // A number past the last line is not looked up. It ends in the same exception as a null from
    // SourceFile::Line.
    const Value* line = n <= count ? SourceFile::Line(source, n, false) : nullptr;
    if (line == nullptr) {
        Value text;
        FormatString(text,
                     "The SOURCELINE value exceeds the number of lines which is %d. The line number is: %d",
                     count, n);
        throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, text);
    }
    result = *line;
}

void BuiltinSplit(Value& result, ValueList& args) {
    SplitToVector(result, args[0], args[1]);
}

// Answers BAD, LIT or VAR after removing surrounding spaces. EXISTS builds on this and compares
// the answer with "VAR", so that word must stay as it is.
void BuiltinSymbol(Value& result, ValueList& args) {
    const Value symbol(StripBlanks(args[0].view()));
    if (symbol.empty()) {
        result = "BAD";
        return;
    }
    // Numbers are recognized before the first character is tested; otherwise "12" would be BAD for
    // starting with a digit, where it should be LIT.
    if (IsNumber(symbol.view())) {
        result = "LIT";
        return;
    }
    const char first = symbol[0];
    const bool allSymbolCharacters = std::all_of(symbol.view().begin(), symbol.view().end(), [](char c) {
        return IsSymbolCharacter(static_cast<unsigned char>(c));
    });
    // What starts with a digit or a period and is no number is BAD, such as "3x". A well-formed
    // name without a value is LIT, and so is any such name when no activation exists.
    if ((first < '0' || first > '9') && first != '.' && !symbol.IsBlank() && allSymbolCharacters) {
        const bool set = CurrentActivation != nullptr && CurrentActivation->HasVariableValue(symbol, true);
        result = set ? "VAR" : "LIT";
        return;
    }
    result = "BAD";
}

void BuiltinUserId(Value& result, ValueList&) {
    // Computer and user name are joined by a slash, as in "host/user". The slash is left out when
    // the computer name is empty, and the computer name stands alone when there is no user name.
    std::string text = platform::ComputerName();
    if (const std::optional<std::string> user = platform::UserName()) {
        if (!text.empty()) text.push_back('/');
        text += *user;
    }
    result = text;
}

void BuiltinTrace(Value& result, ValueList& args) {
    if (args.empty()) {
        result = CurrentActivation ? TraceSettingTextOf(*CurrentActivation) : Value("F");
        return;
    }
    // An argument list whose first entry is omitted counts as the empty setting, which selects F.
    // Only a call without arguments leaves the setting alone.
    const Value setting = IsGivenAt(args, 0) ? args[0] : Value();
    if (!IsValidTraceSetting(setting.view())) {
        // The error shows the setting without its "?", so "?X" is reported as "X".
        const std::string rest(setting.view().substr(TraceLetterPosition(setting.view())));
        Value text;
        FormatArgumentError("TRACE", 1, rest.c_str(), "Invalid option setting", text);
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
    }
    // Tested after the validity check, so an invalid setting throws even when there is no
    // activation to apply it to.
    if (CurrentActivation == nullptr) {
        result = "F";
        return;
    }
    result = ApplyTraceSetting(*CurrentActivation, setting);
}

void BuiltinRaiseObjection(Value& result, ValueList& args) {
    Value text(args[0].view());
    if (IsGivenAt(args, 1)) {
        // The same line break and indent that CONDITION puts between the error text and the extra
        // text.
        text.Append("\n  ");
        text.Append(args[1].view());
    }
    RaiseInCurrentProcedure(kConditionProgramObjection, kErrorProgramObjection, text);
    // Reached only when the raise returns; the caller then gets 1.
    result = "1";
}
