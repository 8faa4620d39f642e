// The character and line built-ins CHARIN, CHAROUT, CHARS, LINEIN, LINEOUT and LINES: each finds
// its stream by name (opening a file on first use), turns the language's 1-based positions into
// the streams' 0-based ones and hands the work over. File access errors become the NOTREADY
// report and a result, never a stop of the program.
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "builtins/file_stream.h"
#include "builtins/stream_table.h"
#include "platform/files.h"
#include "source/mfile.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

Value StreamNameOf(const ValueList& args) {
    return IsGivenAt(args, 0) ? PlainText(args[0]) : Value();
}

// A given position n as the streams take it (n - 1); none as -1. A CHAROUT start of 0 is none.
int PositionAt(const ValueList& args, size_t index) {
    if (!IsGivenAt(args, index)) return -1;
    int32_t n = WholeNumberArgument(args[index]);
    return n > 0 ? n - 1 : -1;
}

// The readers never create a file: a name that names nothing is reported and answered at once.
bool PassesExistenceTest(const Value& streamName) {
    if (IsDefaultStreamName(streamName)) return true;
    // An open stream's file was there when it was opened (or was created then); asking the
    // file system again on every read would cost a system call per line.
    if (GlobalStreamTable.Find(streamName) != nullptr) return true;
    if (platform::PathExists(streamName.c_str())) return true;
    Value text("File '");
    text.Append(streamName.view());
    text.Append("' does NOT exist.");
    NotreadyReport(text);
    return false;
}

// The stream of that name, opened now when needed; null after the NOTREADY report when the file
// cannot be opened.
StreamBase* FindStream(const Value& streamName) {
    try {
        return GlobalStreamTable.FindOrOpen(streamName, true);
    } catch (const MFileException& failure) {
        NotreadyReport(StreamAccessErrorText(streamName, failure.message));
        return nullptr;
    }
}

// CHAROUT and LINEOUT with the name alone: the stream is written back and closed. A write-back
// that fails is reported and leaves the stream open, so the end of the run tries it once more.
bool CloseStream(const Value& streamName) {
    try {
        GlobalStreamTable.CloseByName(streamName);
        return true;
    } catch (const MFileException& failure) {
        NotreadyReport(StreamAccessErrorText(streamName, failure.message));
        return false;
    }
}

// CHARS and LINES: what is left to read, "0" when the stream is not there.
void CountLeft(Value (StreamBase::*count)(), Value& result, const ValueList& args) {
    Value streamName = StreamNameOf(args);
    result = Value("0");
    if (!PassesExistenceTest(streamName)) return;
    StreamBase* stream = FindStream(streamName);
    if (stream == nullptr) return;
    result = (stream->*count)();
}

}  // namespace

void BuiltinCharIn(Value& result, ValueList& args) {
    Value streamName = StreamNameOf(args);
    const int start = PositionAt(args, 1);
    const int count = IsGivenAt(args, 2) ? WholeNumberArgument(args[2]) : 1;
    result = Value();
    if (!PassesExistenceTest(streamName)) return;
    StreamBase* stream = FindStream(streamName);
    if (stream == nullptr) return;
    result = stream->CharIn(start, count);
}

void BuiltinCharOut(Value& result, ValueList& args) {
    Value streamName = StreamNameOf(args);
    if (args.size() == 1) {
        CloseStream(streamName);
        result = Value("0");
        return;
    }
    const Value text = IsGivenAt(args, 1) ? args[1] : Value();
    if (text.empty()) {
        result = Value("0");
        return;
    }
    const int start = PositionAt(args, 2);
    StreamBase* stream = FindStream(streamName);
    if (stream == nullptr) {
        result = CountToValue(text.size());
        return;
    }
    result = stream->CharOut(text, start);
}

void BuiltinChars(Value& result, ValueList& args) {
    CountLeft(&StreamBase::Chars, result, args);
}

void BuiltinLineIn(Value& result, ValueList& args) {
    Value streamName = StreamNameOf(args);
    const int startLine = PositionAt(args, 1);
    const int count = IsGivenAt(args, 2) ? WholeNumberArgument(args[2]) : 1;
    result = Value();
    if (!PassesExistenceTest(streamName)) return;
    if (count != 0 && count != 1) {
        throw ExecutorException(
            kConditionSyntax, kErrorInvalidWholeNumber,
            Format("The LINEIN count must be zero or one. The count value is: %d", count));
    }
    StreamBase* stream = FindStream(streamName);
    if (stream == nullptr) return;
    result = stream->LineIn(startLine, count);
    if (result.IsNil()) result = Value();
}

void BuiltinLineOut(Value& result, ValueList& args) {
    Value streamName = StreamNameOf(args);
    if (args.size() == 1) {
        result = Value(CloseStream(streamName) ? "0" : "1");
        return;
    }
    // Without a text the call only positions the stream.
    const Value text = IsGivenAt(args, 1) ? args[1] : NilValue;
    const int startLine = PositionAt(args, 2);
    StreamBase* stream = FindStream(streamName);
    if (stream == nullptr) {
        result = Value("1");
        return;
    }
    result = stream->LineOut(text, startLine);
}

void BuiltinLines(Value& result, ValueList& args) {
    CountLeft(&StreamBase::Lines, result, args);
}
