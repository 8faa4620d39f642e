#include "engine/startup.h"

#include <climits>
#include <cstdlib>

#include "builtins/error_texts.h"
#include "builtins/selector_pools.h"
#include "builtins/stream_table.h"
#include "engine/attention.h"
#include "engine/conditions.h"
#include "engine/program_search.h"
#include "engine/routine_calls.h"
#include "platform/environment.h"
#include "platform/error_stream.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "values/exception.h"

volatile std::sig_atomic_t HaltRequested = 0;
std::atomic<uint32_t> ProcessAttention{0};

void RequestHalt() {
    HaltRequested = 1;
    SetProcessAttention(kAttendHalt, true);
}

bool TakeHaltRequest() {
    // The bit goes first: a request that comes in between sets it again, so none is lost.
    SetProcessAttention(kAttendHalt, false);
    if (!HaltRequested) return false;
    HaltRequested = 0;
    return true;
}

namespace {

constexpr const char* kEscapedFailureText =
    "ZAV: An unexpected exception occurred -- resources exhausted, stack overflow, etc.\n";
constexpr int kExitUsage = 2;
constexpr int kExitNotFound = 3;
constexpr int kExitEscapedFailure = 5;

bool IsHelpSwitch(std::string_view word) {
    Value upper = Value(word).ToUpper();
    return upper == "-?" || upper == "/?" || upper == "-HELP" || upper == "/HELP";
}

// "-V" opens any word ("-Validate", "-vx"); with "/" only the whole words "/V" and "/Validate"
// count, since "/var/x.rex" is a path.
bool IsValidateSwitch(std::string_view word) {
    Value upper = Value(word).ToUpper();
    if (upper.view().starts_with("-V")) return true;
    return upper == "/V" || upper == "/VALIDATE";
}

// Only the first character of a switch's value counts, in either case.
bool BeginsWith(const char* variable, const char* upperLetter) {
    std::optional<std::string> value = platform::GetEnvironmentVariable(variable);
    return value && Value(value->substr(0, 1)).ToUpper() == upperLetter;
}

// A load error before any activation exists: the error report has no clause to name.
int ReportTopLevelError(const ExecutorException& e) {
    Value report =
        Format("Error %d : %s (%s)\n", e.errorNumber, ErrorTextFor(e.errorNumber), ConditionName(e.category));
    if (!e.text.empty()) {
        report.Append("Information: ");
        report.Append(e.text.view());
        report.Append('\n');
    }
    ErrorStreamWrite(report.view());
    return e.errorNumber;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
    CommandLine result;
    size_t next = 0;
    if (next < words.size() && IsValidateSwitch(words[next])) {
        result.validateOnly = true;
        ++next;
    }
    if (next < words.size()) result.procedureName = words[next++];
    std::string& arguments = result.argumentString;
    for (; next < words.size(); ++next) {
        if (!arguments.empty()) arguments.push_back(' ');
        arguments += words[next];
    }
    // As on a command line read whole: the blanks after the name and at the end are no part of
    // the argument string.
    const size_t first = arguments.find_first_not_of(' ');
    const size_t last = arguments.find_last_not_of(' ');
    arguments = first == std::string::npos ? std::string() : arguments.substr(first, last - first + 1);
    return result;
}

void ReadStartupSwitches(StartupSwitches& switches) {
    switches.altDebug = BeginsWith("ZAV_ALT_DEBUG", "Y");
    switches.plusSyntax = BeginsWith("ZAV_PLUS", "Y");
    switches.strict = !BeginsWith("ZAV_STRICT", "N");
    switches.traceLocal = BeginsWith("ZAV_TRACE_LOCAL", "Y");
    switches.ansiFunctions = BeginsWith("ZAV_ANSI_FUNCTIONS", "Y");
}

std::string UsageText(const char* note) {
    std::string text;
    if (note != nullptr) {
        text += "Note:\n\t";
        text += note;
        text += "\n\n";
    }
    text +=
        "\nUsage:\n"
        "\n  zav [/Validate] procedureFileName [arguments] [ < inFile ] [ [>]> outFile ]\n"
        "\nOr:\n"
        "\n  programA | zav procedureFileName [arguments] [ [>]> outFile ]\n"
        "\n..\n\n Unqualified procedures are located via the ZAVPATH environment variable (default: ZAV "
        "directory)\n"
        "\n Default extensions (.zavProgram;.rex) are tried, if the procedure name lacks an extension\n"
        "\n Usage information is described in the accompanying ZAV.HTM file\n";
    return text;
}

void ShowUsageAndExit(const char* note, int exitCode) {
    ErrorStreamWrite(UsageText(note));
    std::exit(exitCode);
}

int ExitCodeFromResult(const Value& result) {
    std::string_view text = result.view();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

namespace {
// A run whose output could not be written at its end does not pass for a success: lost stream
// output makes a 0 into 1, a pool that could not be saved into 49 (its "File write error").
int ExitCodeAfterRunEnd(int exitCode) {
    if (exitCode == 0 && SelectorPoolSaveFailed()) exitCode = kErrorInterpretation;
    return ExitCodeAfterStreamsClosed(exitCode);
}
}  // namespace

int RunProcedureFile(const Value& name, const ValueList& arguments) {
    if (!platform::GetEnvironmentVariable("ZAVPATH")) {
        std::string executable = platform::ExecutablePath();
        if (!executable.empty())
            platform::SetEnvironmentVariable("ZAVPATH", platform::FolderPart(executable));
    }
    Value fullPath;
    if (!LocateSourceFile(name, fullPath, false)) {
        std::string note = "Procedure " + name.str() +
                           " does not exist (or source file does not begin with a comment)"
                           "\n\t(see ZAV_ALLOW_UNQUALIFIED_SOURCE environment variable description)";
        ShowUsageAndExit(note.c_str(), kExitNotFound);
    }
    OpenProcessStreams();
    ValueList programArguments = arguments;
    Value result;
    int exitCode = 0;
    try {
        CallExternalRoutine(result, fullPath, programArguments, false, true);
        exitCode = ExitCodeFromResult(result);
    } catch (const ExecutorException& e) {
        exitCode = ReportTopLevelError(e);
    }
    // Under the validation switch the block check of a program that could be read ends the
    // process; one that could not be read or parsed (its errors listed) is not sound either.
    if (Switches.validateOnly) return 1;
    return ExitCodeAfterRunEnd(exitCode);
}

bool ConsoleCtrlHandler(int event) {
    if (event != platform::kInterruptEvent && event != platform::kBreakEvent && event != platform::kEndEvent)
        return false;
    RequestHalt();
    return true;
}

int ZavMain(int argc, char** argv) {
    if (argc < 2 || IsHelpSwitch(argv[1])) ShowUsageAndExit(nullptr, kExitUsage);
    try {
        CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        // "zav -V" alone names no procedure either.
        if (command.procedureName.empty()) ShowUsageAndExit(nullptr, kExitUsage);
        Switches.validateOnly = command.validateOnly;
        platform::InstallInterruptHandler(ConsoleCtrlHandler);
        ReadStartupSwitches(Switches);

        ValueList arguments;
        if (!command.argumentString.empty()) arguments.push_back(Value(command.argumentString));
        return RunProcedureFile(Value(command.procedureName), arguments);
    } catch (...) {
        ErrorStreamWrite(kEscapedFailureText);
        return kExitEscapedFailure;
    }
}
