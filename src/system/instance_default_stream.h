// The default stream of an INSTREAM or OUTSTREAM instance. Standard input is read through a
// cursor of the instance's own over the input that the process read when it started, so neither
// PULL nor another instance moves it, and every instance reads that input from its first line;
// terminal input is read as it is typed, like every other reader of the terminal. Output goes to
// standard output with every other writer of it, so the order of lines is kept.
#pragma once

#include <cstdint>

#include "builtins/streams.h"

class InstanceDefaultStream : public StreamBase {
  public:
    InstanceDefaultStream();
    ~InstanceDefaultStream() override;

    Value CharIn(int start, int count) override;
    Value CharOut(const Value& text, int start) override;
    Value Chars() override;
    void Flush(bool final) override;
    bool IsWritable() override;
    // One line; the empty text at the end of the input, terminal input included (never NilValue,
    // so a line that reads "->nil<-" is a line like any other).
    Value LineIn(int startLine, int count) override;
    Value LineOut(const Value& text, int startLine) override;
    Value Lines() override;
    Value StateText() override;
    void ClearError() override;
    void SetWriteOnClose(bool writeOnClose) override;
    void Purge() override;

    int64_t readPosition = 0;
};
