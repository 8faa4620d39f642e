// The console stream: the keyboard and the terminal, whatever standard input and output are
// redirected to. Keys are read one at a time without echo, lines with the terminal's own line
// editing; output goes straight to the terminal. Without a terminal, reads are the end of input
// and output goes to standard output.
#pragma once

#include "builtins/streams.h"

class ConsoleStream : public StreamBase {
  public:
    ConsoleStream();
    ~ConsoleStream() override;

    Value CharIn(int start, int count) override;
    Value CharOut(const Value& text, int start) override;
    Value Chars() override;
    void Flush(bool final) override;
    bool IsWritable() override;
    Value LineIn(int startLine, int count) override;
    Value LineOut(const Value& text, int startLine) override;
    Value Lines() override;
    Value StateText() override;
    void ClearError() override;
    void SetWriteOnClose(bool writeOnClose) override;
    void Purge() override;
};

// The last key CharIn returned, so that a line end typed as two keys moves the cursor once.
extern int LastConsoleKey;

// A copy in which every LF that does not follow a CR is preceded by a CR, for writers that put
// text on a terminal whose output processing is off.
Value NormalizeConsoleLineEnds(std::string_view text);

// The keyboard as every console reader shares it (the debugger too): one key without echo
// (-1 at the end of input or without a terminal), the one push-back, the key-waiting test, and
// one line with the terminal's editing (false at the end of input).
int ReadConsoleKey();
void UnreadConsoleKey(int key);
bool ConsoleKeyWaiting();
bool ReadConsoleLine(Value& line);

// Text for the console: to the terminal (colour sequences as SGR), else to standard output.
void WriteConsoleText(std::string_view text);

// STREAM's GETKEY: one key; a 0 or 224 prefix is followed by its second code. "" without a key.
Value ReadConsoleKeyCodes();
