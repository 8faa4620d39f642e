#include "engine/host_commands.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "builtins/builtin_support.h"
#include "builtins/file_stream.h"
#include "builtins/streams.h"
#include "engine/activation.h"
#include "engine/execute_handlers.h"
#include "engine/program_search.h"
#include "engine/routine_calls.h"
#include "engine/session.h"
#include "platform/environment.h"
#include "platform/error_stream.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/process_spawn.h"
#include "platform/stdio.h"
#include "source/clause.h"
#include "values/exception.h"

namespace {

constexpr std::string_view kQueueInputOperator = "<!queue";
constexpr std::string_view kQueueOutputOperator = ">!queue";
constexpr std::string_view kStackSuffix = " (stack";
constexpr char kPositiveCodeText[] = "The return code was greater than zero for command: %s";
constexpr char kNegativeCodeText[] = "The return code was less than zero for command: %s";

// The words of the command processor that the routing knows, lower-case and sorted.
constexpr std::array<std::string_view, 52> kShellWords = {
    "attrib", "call", "cd",    "chcp",   "chdir",    "chkdsk", "cls",     "command", "copy",
    "ctty",   "date", "del",   "dir",    "diskcopy", "echo",   "edit",    "erase",   "fc",
    "fdisk",  "find", "for",   "format", "help",     "keyb",   "label",   "lh",      "loadhigh",
    "md",     "mem",  "mkdir", "mode",   "more",     "move",   "nlsfunc", "path",    "pause",
    "rd",     "rem",  "ren",   "rename", "rmdir",    "set",    "setver",  "sort",    "subst",
    "sys",    "time", "type",  "ver",    "verify",   "vol",    "xcopy"};
// Sorted for the binary search; a missing word would leave an empty one at the end.
static_assert(std::is_sorted(kShellWords.begin(), kShellWords.end()));

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = LowerByte(c);
    return lowered;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           EqualsIgnoringCase(text.substr(0, lowerPrefix.size()), lowerPrefix);
}

// The first occurrence at or after `from`; npos when there is none.
size_t FindIgnoringCase(std::string_view text, std::string_view lowerNeedle, size_t from) {
    if (text.size() < lowerNeedle.size()) return std::string_view::npos;
    for (size_t i = from; i + lowerNeedle.size() <= text.size(); ++i) {
        if (EqualsIgnoringCase(text.substr(i, lowerNeedle.size()), lowerNeedle)) return i;
    }
    return std::string_view::npos;
}

// The first word (up to the first blank) and the rest after the blanks that follow it.
struct SplitCommand {
    std::string_view firstWord;
    std::string_view rest;
};

SplitCommand SplitFirstWord(std::string_view command) {
    SplitCommand split;
    size_t blank = command.find(' ');
    split.firstWord = command.substr(0, blank);
    if (blank != std::string_view::npos) {
        size_t restStart = command.find_first_not_of(' ', blank);
        if (restStart != std::string_view::npos) split.rest = command.substr(restStart);
    }
    return split;
}

bool IsDriveChange(std::string_view word) {
    return word.size() == 2 && word[1] == ':';
}

// --- The queue's way to and from a command -------------------------------------------------

// Empties the current buffer into the file, one line each with a line end.
bool WriteQueueInput(platform::TemporaryFile& file) {
    std::string bytes;
    const int count = Session->QueuedLineCount();
    for (int i = 0; i < count; ++i) {
        Value line;
        Session->PullLine(line, true);
        bytes.append(line.view());
        bytes += '\n';
    }
    return file.Write(bytes) && file.Rewind();
}

// The lines of the output file join the current buffer in order, the first line first out.
// The file is read back as a file stream, so its lines split as every file's lines do.
void QueueCommandOutput(const platform::TemporaryFile& file) {
    try {
        FileStream stream(Value(file.path()), false);
        const int count = ReturnCodeOf(stream.Lines());
        for (int i = 0; i < count; ++i) Session->QueueLine(stream.ReadLine(false));
    } catch (const MFileException&) {
        // An output file that cannot be read back gives no lines.
    } catch (const FileStreamException&) {
    }
}

int RunRedirectedCommand(const QueueRedirection& redirection) {
    platform::TemporaryFile input;
    platform::TemporaryFile output;
    platform::CommandDescriptors descriptors;
    if (redirection.readsQueue) {
        if (!input.IsOpen()) return platform::kCommandNotStarted;
        descriptors.queueInput = input.descriptor();
    }
    if (redirection.writesQueue) {
        if (!output.IsOpen()) return platform::kCommandNotStarted;
        descriptors.queueOutput = output.descriptor();
    }
    if (redirection.readsQueue && !WriteQueueInput(input)) return platform::kCommandNotStarted;
    int code = platform::RunShellCommand(redirection.shellText, descriptors);
    input.Remove();
    if (redirection.writesQueue) QueueCommandOutput(output);
    return code;
}

// --- The queue commands ---------------------------------------------------------------------

// Digits only (the empty text included), saturated at INT_MAX; nothing otherwise.
std::optional<int> BufferNumber(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

std::optional<int> RunQueueCommand(std::string_view command) {
    if (EqualsIgnoringCase(command, "makebuf")) return Session->MakeBuffer();
    if (EqualsIgnoringCase(command, "dropbuf")) {
        Session->DropBuffer(0);
        return 0;
    }
    if (StartsWithIgnoringCase(command, "dropbuf ")) {
        std::optional<int> number = BufferNumber(command.substr(8));
        if (!number) return 1;
        Session->DropBuffer(*number);
        return 0;
    }
    if (EqualsIgnoringCase(command, "newstack")) {
        Session->NewStack();
        return 0;
    }
    if (EqualsIgnoringCase(command, "delstack")) {
        Session->DeleteStack();
        return 0;
    }
    return std::nullopt;
}

// --- Commands answered in-process -----------------------------------------------------------

int Echo(std::string_view text) {
    platform::StandardStreams& streams = platform::ProcessStandardStreams();
    streams.FlushOutput();
    std::string line(text);
    line += '\n';
    streams.WriteOutput(line);
    streams.FlushOutput();
    return 0;
}

// NAME=VALUE into the interpreter's own environment, which later commands inherit. An empty
// value removes the variable, as the command processor's "set NAME=" does.
int SetVariable(std::string_view assignment) {
    size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) return 1;
    std::string name(assignment.substr(0, equals));
    std::string value(assignment.substr(equals + 1));
    bool ok = value.empty() ? platform::UnsetEnvironmentVariable(name)
                            : platform::SetEnvironmentVariable(name, value);
    return ok ? 0 : 1;
}

// Redirection, pipes, lists, expansions, patterns and quotes: what only the shell does.
bool HoldsShellSyntax(std::string_view command) {
    return command.find_first_of("><|&;$`*?'\"") != std::string_view::npos;
}

// Step of a shell word, or of any command while ZAVCOMMANDWAIT asks for it. cd and set change
// zav's own state and always run here; the rest of what zav answers itself (echo first) goes
// to the shell when its text holds shell syntax, so that it does what it says.
int RunInProcessOrWait(const std::string& command) {
    SplitCommand split = SplitFirstWord(command);
    const std::string word = Lowered(split.firstWord);
    const std::string rest(split.rest);
    if (word == "cd" || word == "chdir") return platform::ChangeFolder(rest.c_str()) ? 0 : 1;
    if (word == "set") return SetVariable(rest);
    // One tree, no drive letters: a drive change always fails.
    if (IsDriveChange(word)) return 1;
    if (HoldsShellSyntax(command)) return platform::RunShellCommand(command);
    if (word == "echo") return Echo(rest);
    if (word == "exists") return platform::PathExists(rest.c_str()) ? 0 : 2;
    if (IsShellWord(word)) return platform::RunShellCommand(command);
    return platform::RunProgram(platform::SplitCommandLine(command));
}

int RunRoutedCommand(const std::string& command) {
    SplitCommand split = SplitFirstWord(command);
    const std::string word(split.firstWord);
    // A program file that the shell would start wins over a zav program of the same name, as
    // an executable does where programs carry their extension.
    if (platform::NamesProgramFile(word)) return platform::RunShellCommand(command);
    Value programPath;
    if (!word.empty() && LocateSourceFile(Value(word), programPath, false)) {
        ValueList arguments;
        if (!split.rest.empty()) arguments.push_back(Value(split.rest));
        Value result;
        CallExternalRoutine(result, programPath, arguments, false, false);
        return ReturnCodeOf(result);
    }
    return platform::RunShellCommand(command);
}

// --- Trace and conditions -------------------------------------------------------------------

std::string LineText(const ProcedureActivation& activation) {
    if (activation.currentClause) return activation.currentClause->LineNumberText();
    return Format("%4d", activation.currentLine).str();
}

void TraceCommand(const ProcedureActivation& activation, const Value& command) {
    if (activation.TraceSuppressCount() >= 1) return;
    if (activation.TraceLetter() != 'A' && activation.TraceLetter() != 'C') return;
    ErrorStreamWrite(LineText(activation) + " +++ Command: " + command.str() + "\n");
}

void TraceReturnCode(const ProcedureActivation& activation, const Value& command, int code) {
    if (activation.TraceSuppressCount() > 0) return;
    const std::string_view letters = code > 0 ? "CEF" : "CF";
    if (letters.find(activation.TraceLetter()) == std::string_view::npos) return;
    const std::string number = std::to_string(code);
    if (CurrentTraceLetter == 'C') {
        ErrorStreamWrite(" +++ RC: " + number + "\n");
        return;
    }
    ErrorStreamWrite(LineText(activation) + " +++ Command: " + command.str() + "\n");
    ErrorStreamWrite((code > 0 ? " +++ Error RC: " : " +++ Failure RC: ") + number + "\n");
}

bool IsExemptFromConditions(const Value& command) {
    return EqualsIgnoringCase(command.view(), "makebuf") || StartsWithIgnoringCase(command.view(), "msgbox ");
}

}  // namespace

// --- Steps open to the tests ----------------------------------------------------------------

bool IsCommandEnvironmentName(std::string_view environment) {
    return EqualsIgnoringCase(environment, "system") || EqualsIgnoringCase(environment, "command") ||
           EqualsIgnoringCase(environment, "cmd");
}

bool IsShellWord(std::string_view text) {
    if (IsDriveChange(text)) return true;
    const std::string word = Lowered(text.substr(0, text.find(' ')));
    return std::binary_search(kShellWords.begin(), kShellWords.end(), std::string_view(word));
}

bool CommandWaitRequested() {
    std::optional<std::string> setting = platform::GetEnvironmentVariable("ZAVCOMMANDWAIT");
    return setting && !setting->empty() && LowerByte((*setting)[0]) == 'y';
}

std::optional<QueueRedirection> RewriteQueueRedirection(std::string_view command) {
    QueueRedirection redirection;
    size_t inputAt = FindIgnoringCase(command, kQueueInputOperator, 1);
    size_t outputAt = FindIgnoringCase(command, kQueueOutputOperator, 1);
    if (inputAt != std::string_view::npos || outputAt != std::string_view::npos) {
        struct Operator {
            size_t at;
            const char* replacement;
        };
        std::vector<Operator> operators;
        if (inputAt != std::string_view::npos) operators.push_back({inputAt, "<&8"});
        if (outputAt != std::string_view::npos) operators.push_back({outputAt, ">&9"});
        std::sort(operators.begin(), operators.end(),
                  [](const Operator& a, const Operator& b) { return a.at < b.at; });
        redirection.readsQueue = inputAt != std::string_view::npos;
        redirection.writesQueue = outputAt != std::string_view::npos;
        std::string& text = redirection.shellText;
        text.assign(command.substr(0, operators.front().at));
        for (size_t i = 0; i < operators.size(); ++i) {
            text += operators[i].replacement;
            size_t after = operators[i].at + kQueueInputOperator.size();
            size_t until = i + 1 < operators.size() ? operators[i + 1].at : command.size();
            std::string_view following = command.substr(after, until - after);
            // A descriptor reference ends its word: text right after it would be read into it.
            if (!following.empty() && following.front() != ' ') text += ' ';
            text.append(following);
        }
        return redirection;
    }
    if (command.size() > kStackSuffix.size() &&
        EqualsIgnoringCase(command.substr(command.size() - kStackSuffix.size()), kStackSuffix)) {
        redirection.writesQueue = true;
        // The blank before the parenthesis stays.
        redirection.shellText.assign(command.substr(0, command.size() - kStackSuffix.size() + 1));
        redirection.shellText += ">&9";
        return redirection;
    }
    return std::nullopt;
}

int ReturnCodeOf(const Value& result) {
    std::string_view text = result.view();
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude =
            std::min<long long>(magnitude * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    long long value = negative ? -magnitude : std::min<long long>(magnitude, INT_MAX);
    return static_cast<int>(value);
}

int RunHostCommand(const Value* environment, const Value& command) {
    const Value& environmentName = environment ? *environment : Session->addressEnvironment;
    if (std::optional<QueueRedirection> redirection = RewriteQueueRedirection(command.view())) {
        return RunRedirectedCommand(*redirection);
    }
    if (!IsCommandEnvironmentName(environmentName.view())) return platform::kCommandNotStarted;
    if (std::optional<int> code = RunQueueCommand(command.view())) return *code;
    const std::string text = command.str();
    if (!IsShellWord(text) && !CommandWaitRequested()) return RunRoutedCommand(text);
    return RunInProcessOrWait(text);
}

Value& ExecuteHostCommand(Value& result, const Value* environment, const Value& command) {
    auto* activation = static_cast<ProcedureActivation*>(CurrentActivation);
    if (activation) TraceCommand(*activation, command);
    const int code = RunHostCommand(environment, command);
    result = Value(std::to_string(code));
    if (!activation) return result;
    activation->AssignVariable(Value("RC"), result, true);
    if (code == 0 || IsExemptFromConditions(command)) return result;
    TraceReturnCode(*activation, command, code);
    if (code > 0) {
        if (activation->IsTrapOn(kConditionError)) {
            activation->RaiseCondition(kConditionError, kErrorInterpretation,
                                       Format(kPositiveCodeText, command.c_str()));
        }
        return result;
    }
    Value text = Format(kNegativeCodeText, command.c_str());
    if (activation->IsTrapOn(kConditionFailure))
        activation->RaiseCondition(kConditionFailure, kErrorInterpretation, text);
    if (activation->IsTrapOn(kConditionError))
        activation->RaiseCondition(kConditionError, kErrorInterpretation, text);
    return result;
}
