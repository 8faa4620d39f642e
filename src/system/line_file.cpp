#include "system/line_file.h"

#include <algorithm>
#include <cstdint>

#include "builtins/default_stream.h"
#include "builtins/file_stream.h"
#include "builtins/stream_table.h"
#include "classes/class_definition.h"
#include "engine/activation.h"
#include "engine/object_targets.h"
#include "engine/startup.h"
#include "platform/error_stream.h"
#include "platform/files.h"
#include "platform/question.h"
#include "source/mfile.h"
#include "system/method_rows.h"
#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

constexpr char kInOutLabelPrefix[] = "InOutLineFileClassInstance^";
// What the HALT of a refused question says: the file is missing, or it would be replaced.
constexpr char kMissingFileHaltText[] = "File did not exist";
constexpr char kExistingFileHaltText[] = "Output file exists";
constexpr char kInOutRefusalText[] =
    "The InOutLineFile built-in class cannot be used with the console or the default input stream. Please use "
    "either the Console or the InStream class instead";
const ArgumentSpec kInitializeSpecs[] = {
    {1, kArgAny, kOptional},
    {2, kArgAny, kOptional, "N"},
};
const ArgumentSpec kLineNumberSpecs[] = {{1, kArgPositiveWholeNumber, kRequired}};
const ArgumentSpec kFlagSpecs[] = {{1, kArgBooleanCharacter, kRequired, "01"}};

bool AskOnTerminal(std::string_view caption, std::string_view question) {
    return platform::AskYesNo(caption, question, &HaltRequested);
}

YesNoQuestion askQuestion = &AskOnTerminal;

// "ZAV, " and the name of the running activation, after its class and a caret when it runs a
// method of a class.
Value QuestionCaption() {
    Value caption("ZAV, ");
    if (CurrentActivation == nullptr) return caption;
    if (const ProcedureActivation* procedure = AsProcedure(CurrentActivation); procedure && procedure->methodClass) {
        caption.Append(procedure->methodClass->name.view());
        caption.Append('^');
    }
    caption.Append(CurrentActivation->name.view());
    return caption;
}

// A refused question ends in HALT through the running activation, as a Ctrl-C would, but as
// this one HALT only: the halt flag is not left set (a Ctrl-C typed at the question set it), so
// that a HALT handler is not reached a second time for the same answer.
void RaiseHalt(const char* text) {
    HaltRequested = 0;
    RaiseInCurrentProcedure(kConditionHalt, kErrorProgramInterrupted, Value(text));
}

// Asks the question about the file; No raises HALT with the text (which returns when a CALL ON
// trap took it). `beforeHalt` runs first on No.
template <typename BeforeHalt>
void ConfirmOrHalt(const char* before, const Value& name, const char* after, const char* haltText,
                   BeforeHalt beforeHalt) {
    Value question(before);
    question.Append(name.view());
    question.Append(after);
    if (askQuestion(QuestionCaption().view(), question.view())) return;
    beforeHalt();
    RaiseHalt(haltText);
}

bool IsFileName(const Value& name) {
    return !name.empty() && name.view() != "!";
}

int64_t CountOf(const Value& decimal) {
    int64_t count = 0;
    for (char c : decimal.view()) {
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
    }
    return count;
}

// LineOut takes the omitted-argument text for "no line"; a line that holds exactly that text is
// written as its characters, so that it reaches the file like any other.
Value WriteStreamLine(StreamBase& stream, const Value& line, std::string_view lineBreak) {
    if (!line.IsNil()) return stream.LineOut(line, -1);
    Value bytes(line);
    bytes.Append(lineBreak);
    return stream.CharOut(bytes, -1);
}

}  // namespace

void SetLineFileQuestion(YesNoQuestion question) {
    askQuestion = question != nullptr ? question : &AskOnTerminal;
}

LineFile::LineFile(LineFileType type, const Value& className) : type_(type), className_(className) {}

Value LineFile::Label(const char* method) const {
    Value label(type_ == LineFileType::kInOut ? Value(kInOutLabelPrefix) : className_ + "^");
    label.Append(method);
    return label;
}

std::optional<Value> LineFile::Initialize(LineStore& lines, const ValueList& args) {
    ArgumentChecker checker(Label("Initialize"), kInitializeSpecs, 2);
    checker.Check(args);
    const Value name = checker.IsPresent(1) ? args[0] : Value();
    // The option N, given with any text after it (or empty), asks nothing.
    const bool asking = !checker.IsPresent(2) && IsFileName(name);
    if (type_ == LineFileType::kInOut) return InitializeInOutFile(lines, name, asking);
    return InitializeVectorFile(lines, name, asking);
}

std::optional<Value> LineFile::InitializeVectorFile(LineStore& lines, const Value& name, bool asking) {
    const bool isInput = IsClass("INLINEFILE");
    const bool isOutput = IsClass("OUTLINEFILE");
    const bool missing = IsFileName(name) && !platform::PathExists(name.c_str());
    if (asking && isInput && missing) {
        ConfirmOrHalt("Input file ", name, " does not exist. Do you want to continue ?", kMissingFileHaltText, [] {});
    } else if (asking && isOutput && !missing) {
        ConfirmOrHalt("Output file ", name, " exists. Do you want to replace it ?", kExistingFileHaltText,
                      [this] { writeAtEnd_ = false; });
    }
    if (isInput && missing) {
        readLine_ = 1;
        return Value();
    }
    Value note;
    if (!ChooseStream(name, isOutput, note)) {
        if (!note.empty()) return note;
        Value refusal("The ");
        refusal.Append(className_.view());
        refusal.Append(" built-in class does not support the console. Please use the Console class instead.");
        return refusal;
    }
    if (isInput) {
        if (StreamBase* stream = Stream()) ReadAllLines(lines, *stream);
    }
    // The old content of an OUTLINEFILE's file is dropped when the lines are written, not now: an
    // instance that writes nothing leaves the file as it was.
    readLine_ = 1;
    return Value();
}

std::optional<Value> LineFile::InitializeInOutFile(LineStore& lines, const Value& name, bool asking) {
    if (asking && !platform::PathExists(name.c_str())) {
        ConfirmOrHalt("File ", name, " does not exist. Do you want to continue ?", kMissingFileHaltText,
                      [this] { writeAtEnd_ = false; });
    }
    Value note;
    if (!ChooseStream(name, true, note)) return note.empty() ? Value(kInOutRefusalText) : note;
    if (streamKind_ == StreamKind::kDefault) {
        streamKind_ = StreamKind::kNone;
        return Value(kInOutRefusalText);
    }
    if (StreamBase* stream = Stream()) ReadAllLines(lines, *stream);
    readLine_ = lines.LineCount() > 0 ? 1 : 0;
    writeLine_ = 1;
    return Value();
}

bool LineFile::ChooseStream(const Value& name, bool forWriting, Value& note) {
    streamKind_ = StreamKind::kNone;
    // An instance refused the console keeps no stream: nothing of it is ever written there.
    if (IsConsoleStreamName(name)) return false;
    if (name.empty()) {
        streamKind_ = StreamKind::kDefault;
        return true;
    }
    try {
        GlobalStreamTable.FindOrOpen(name, forWriting);
    } catch (const MFileException& failure) {
        note = failure.message;
        return false;
    }
    streamKind_ = StreamKind::kFile;
    streamName_ = name;
    openForWriting_ = forWriting;
    return true;
}

StreamBase* LineFile::Stream() {
    switch (streamKind_) {
        case StreamKind::kNone:
            return nullptr;
        case StreamKind::kDefault:
            return &TheDefaultStream();
        case StreamKind::kFile:
            break;
    }
    if (StreamBase* open = GlobalStreamTable.Find(streamName_)) return open;
    try {
        return GlobalStreamTable.FindOrOpen(streamName_, openForWriting_);
    } catch (const MFileException& failure) {
        NotreadyReport(StreamAccessErrorText(streamName_, failure.message));
        return nullptr;
    }
}

void LineFile::ReadAllLines(LineStore& lines, StreamBase& stream) {
    DefaultStream* standardInput = streamKind_ == StreamKind::kDefault ? &TheDefaultStream() : nullptr;
    if (standardInput != nullptr && standardInput->InputIsConsole()) {
        // Typed lines up to the end of the input (Ctrl-D).
        Value line;
        while (standardInput->TerminalLineIn(line, 0, 1)) lines.AppendLine(line);
        return;
    }
    for (int64_t count = CountOf(stream.Lines()); count > 0; --count) lines.AppendLine(stream.LineIn(-1, 1));
}

std::optional<Value> LineFile::Locate(LineStore& lines, const ValueList& args) {
    ArgumentChecker checker(Label("Locate"), kLineNumberSpecs, 1);
    checker.Check(args);
    const int line = WholeNumberArgument(args[0]);
    if (line < 1 || line > lines.LineCount()) return Value("0");
    readLine_ = line;
    return Value("1");
}

std::optional<Value> LineFile::LocateToRead(LineStore& lines, const ValueList& args) {
    // The highest line is the last one; with no lines there is none.
    const ArgumentSpec specs[] = {
        {1, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(lines.LineCount())}};
    ArgumentChecker checker(Label("LocateToRead"), specs, 1);
    checker.Check(args);
    readLine_ = WholeNumberArgument(args[0]);
    return Value("1");
}

std::optional<Value> LineFile::LocateToWrite(LineStore& lines, const ValueList& args) {
    // One past the last line appends.
    const ArgumentSpec specs[] = {
        {1, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(lines.LineCount()) + 1}};
    ArgumentChecker checker(Label("LocateToWrite"), specs, 1);
    checker.Check(args);
    writeLine_ = WholeNumberArgument(args[0]);
    return Value("1");
}

std::optional<Value> LineFile::ReadLine(LineStore& lines, const ValueList& args) {
    ArgumentChecker checker(Label("ReadLine"), nullptr, 0);
    checker.Check(args);
    if (readLine_ > lines.LineCount()) return Value();
    Value line = lines.LineAt(readLine_ - 1);
    ++readLine_;
    return line;
}

std::optional<Value> LineFile::WriteLine(LineStore& lines, const ValueList& args) {
    StreamBase* stream = Stream();
    if (stream == nullptr || !stream->IsWritable()) {
        NotreadyReport(Value(kNotWriteableText));
        return Value("0");
    }
    int& position = type_ == LineFileType::kInOut ? writeLine_ : readLine_;
    int at = std::min(position, lines.LineCount() + 1);
    if (args.empty()) {
        lines.StoreLine(at - 1, EmptyValue);
        ++at;
    }
    // An omitted argument is an empty line, as no argument is.
    for (const Value& line : args) {
        lines.StoreLine(at - 1, IsArgumentGiven(line) ? line : EmptyValue);
        ++at;
    }
    position = at;
    return Value("0");
}

std::optional<Value> LineFile::Emit(LineStore& lines, const ValueList& args) {
    ArgumentChecker checker(Label("Emit"), nullptr, 0);
    checker.Check(args);
    Value note;
    if (!WriteOut(lines, note)) return note;
    if (ending_) return Value();
    return std::nullopt;
}

std::optional<Value> LineFile::PermitWriteAtEnd(LineStore&, const ValueList& args) {
    ArgumentChecker checker(Label("PermitWriteAtEnd"), kFlagSpecs, 1);
    checker.Check(args);
    writeAtEnd_ = args[0].view() != "0";
    return std::nullopt;
}

bool LineFile::WriteOut(LineStore& lines, Value& note) {
    // An empty buffer is never written back: it would empty the file.
    const int count = lines.LineCount();
    if (count == 0) return true;
    StreamBase* stream = Stream();
    if (stream == nullptr) return true;
    if (!stream->IsWritable()) {
        NotreadyReport(Value(kNotWriteableText));
        return true;
    }
    // Standard output ends every line with LF; a file with its stream's line break.
    const Value lineBreak = streamKind_ == StreamKind::kDefault ? Value("\n") : stream->lineBreak;
    try {
        stream->Purge();
        for (int index = 0; index < count; ++index) {
            if (WriteStreamLine(*stream, lines.LineAt(index), lineBreak.view()).view() != "0") {
                note = StreamAccessErrorText(stream->name, Value(kOutputErrorText));
                return false;
            }
        }
        stream->Flush(false);
    } catch (const MFileException& failure) {
        note = StreamAccessErrorText(stream->name, failure.message);
        NotreadyReport(note);
        return false;
    }
    return true;
}

void LineFile::Finish(LineStore& lines) noexcept {
    ending_ = true;
    const bool writes = type_ != LineFileType::kInput && writeAtEnd_;
    try {
        Value note;
        if (writes && !WriteOut(lines, note)) ErrorStreamWrite((note + "\n").view());
        if (streamKind_ == StreamKind::kFile) GlobalStreamTable.Close(streamName_);
    } catch (const MFileException& failure) {
        ErrorStreamWrite((StreamAccessErrorText(streamName_, failure.message) + "\n").view());
    } catch (const ExecutorException& error) {
        // A condition raised while the instance ends has no clause to go to.
        ErrorStreamWrite((StreamAccessErrorText(streamName_, error.text) + "\n").view());
    } catch (...) {
        ErrorStreamWrite((StreamAccessErrorText(streamName_, Value(kOutputErrorText)) + "\n").view());
    }
    streamKind_ = StreamKind::kNone;
}

namespace {

const LineFileMethod kInlineFileMethods[] = {
    {"INITIALIZE", &LineFile::Initialize},
    {"LOCATE", &LineFile::Locate},
    {"READLINE", &LineFile::ReadLine},
    {"READLN", &LineFile::ReadLine},
};

const LineFileMethod kOutlineFileMethods[] = {
    {"EMIT", &LineFile::Emit},
    {"INITIALIZE", &LineFile::Initialize},
    {"PERMITWRITEATEND", &LineFile::PermitWriteAtEnd},
    {"PRINTLN", &LineFile::WriteLine},
    {"WRITELINE", &LineFile::WriteLine},
};

const LineFileMethod kInOutLineFileMethods[] = {
    {"EMIT", &LineFile::Emit},
    {"INITIALIZE", &LineFile::Initialize},
    {"LOCATETOREAD", &LineFile::LocateToRead},
    {"LOCATETOWRITE", &LineFile::LocateToWrite},
    {"PERMITWRITEATEND", &LineFile::PermitWriteAtEnd},
    {"PRINTLN", &LineFile::WriteLine},
    {"READLINE", &LineFile::ReadLine},
    {"READLN", &LineFile::ReadLine},
    {"WRITELINE", &LineFile::WriteLine},
};

}  // namespace

std::span<const LineFileMethod> LineFileMethods(LineFileType type) {
    switch (type) {
        case LineFileType::kInput:
            return kInlineFileMethods;
        case LineFileType::kOutput:
            return kOutlineFileMethods;
        case LineFileType::kInOut:
            break;
    }
    return kInOutLineFileMethods;
}

const LineFileMethod* FindLineFileMethod(LineFileType type, std::string_view upperName) {
    return FindMethodRow(LineFileMethods(type), upperName);
}
