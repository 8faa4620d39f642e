/*
 * Serves an instance's stream calls from the process's default stream. Reads and counts take one
 * of two ways: console input goes straight to the shared stream, other input through readPosition,
 * which only this instance moves. Output, state and error calls pass to the shared stream.
 */
#include "system/instance_default_stream.h"

#include "builtins/default_stream.h"
#include "builtins/stream_table.h"

// The process's default stream holds the redirected input and knows the standard streams; it is
// asked afresh each time, since tests put another one in its place.

InstanceDefaultStream::InstanceDefaultStream() : StreamBase("") {}

InstanceDefaultStream::~InstanceDefaultStream() = default;

Value InstanceDefaultStream::CharIn(int start, int count) {
    DefaultStream& shared = TheDefaultStream();
    if (shared.InputIsConsole()) return shared.CharIn(start, count);
    return ReadContentChars(shared, readPosition, start, count);
}

Value InstanceDefaultStream::CharOut(const Value& text, int start) {
    return TheDefaultStream().CharOut(text, start);
}

// Branches as CharIn does, so the count belongs to the same input that the next read takes from.
Value InstanceDefaultStream::Chars() {
    DefaultStream& shared = TheDefaultStream();
    if (shared.InputIsConsole()) return shared.Chars();
    return ContentCharsLeft(shared, readPosition);
}

// Passes false whatever the caller gave, since other writers go on using the shared stream.
void InstanceDefaultStream::Flush(bool) {
    TheDefaultStream().Flush(false);
}

bool InstanceDefaultStream::IsWritable() {
    return true;
}

// The result of TerminalLineIn is dropped, so the end of typed input looks like an empty line.
Value InstanceDefaultStream::LineIn(int startLine, int count) {
    DefaultStream& shared = TheDefaultStream();
    if (!shared.InputIsConsole()) return ReadContentLineIn(shared, readPosition, startLine, count);
    Value line;
    shared.TerminalLineIn(line, startLine, count);
    return line;
}

Value InstanceDefaultStream::LineOut(const Value& text, int startLine) {
    return TheDefaultStream().LineOut(text, startLine);
}

Value InstanceDefaultStream::Lines() {
    DefaultStream& shared = TheDefaultStream();
    if (shared.InputIsConsole()) return shared.Lines();
    return ContentLinesLeft(shared, readPosition);
}

Value InstanceDefaultStream::StateText() {
    return TheDefaultStream().StateText();
}

void InstanceDefaultStream::ClearError() {
    TheDefaultStream().ClearError();
}

// Nothing to set: the instance owns no file.
void InstanceDefaultStream::SetWriteOnClose(bool) {}

void InstanceDefaultStream::Purge() {}
