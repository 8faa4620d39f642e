// The one interface behind every stream name: the default stream (standard input and output),
// the console stream and the file streams all read and write through StreamBase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "values/value.h"

class MFile;

// Positions and counts: a start is a 0-based byte offset, a start line the number of lines to
// pass over from the beginning; a negative value means none was given. Results are texts.
class StreamBase {
  public:
    // A null name counts as "". lineBreak is ZAVLINEBREAK (escapes expanded) as it is now, else LF.
    explicit StreamBase(const char* streamName);
    virtual ~StreamBase();
    StreamBase(const StreamBase&) = delete;
    StreamBase& operator=(const StreamBase&) = delete;

    virtual Value CharIn(int start, int count) = 0;
    // Answers the number of characters not written.
    virtual Value CharOut(const Value& text, int start) = 0;
    virtual Value Chars() = 0;  // characters left to read
    // Pushes written data out; `final` also closes a file.
    virtual void Flush(bool final) = 0;
    virtual bool IsWritable();
    virtual Value LineIn(int startLine, int count) = 0;  // count 0 or 1
    // Answers "0", or what was not written.
    virtual Value LineOut(const Value& text, int startLine) = 0;
    virtual Value Lines() = 0;      // lines left to read
    virtual Value StateText() = 0;  // "READY", "ERROR" or "END INPUT"
    virtual void ClearError() = 0;
    virtual void SetWriteOnClose(bool writeOnClose);
    virtual void Purge();

    Value name;
    Value lineBreak;
};

// Thrown by the line readers at the end of the content; it never leaves the stream operation
// that called the reader.
class FileStreamException {
  public:
    explicit FileStreamException(const char* text) : message(text) {}
    Value message;
};

// The NOTREADY report of every stream operation: raises NOTREADY (4, error 49) with the text
// through the current activation when its NOTREADY trap is ON; otherwise nothing happens. A
// SIGNAL ON trap leaves the caller by an exception; a CALL ON trap returns and the caller goes on.
void NotreadyReport(const Value& text);

// Stream texts written by more than one kind of stream.
inline constexpr char kEndOfFileInputText[] = "End of file input reached";
inline constexpr char kInputEofText[] = "File input EOF or error";
inline constexpr char kEndOfFileMark[] = "endOfFile";

// Where the line that starts at `start` ends (at its break, or at the end of the text) and where
// the next one begins. A break is CR or LF; CR LF and LF CR are one break.
struct LineExtent {
    size_t end;
    size_t next;
};
LineExtent LineExtentAt(std::string_view text, size_t start);

// One line of held content from `position`, which moves past the line and its break. A break is
// CR or LF; CR LF and LF CR are one break. With `skip` the line is not collected. Throws
// FileStreamException at the end of the content.
Value ReadContentLine(const MFile& content, int64_t& position, bool skip);

// Up to `count` bytes from `position` (a start >= 0 moves it there first); when fewer remain,
// the NOTREADY report "End of file input reached" and the rest is answered, leaving `position`
// at the end of the content.
Value ReadContentChars(const MFile& content, int64_t& position, int start, int count);

// LINEIN on held content: a start line >= 0 first passes over that many lines from the
// beginning; count 0 only positions. At the end of the content the NOTREADY report
// "File input EOF or error" and an empty result.
Value ReadContentLineIn(const MFile& content, int64_t& position, int startLine, int count);

// What CHARS and LINES answer for held content read from `position`: the bytes left, and the
// lines from the one holding the position to the last.
Value ContentCharsLeft(const MFile& content, int64_t position);
Value ContentLinesLeft(const MFile& content, int64_t position);

// The decimal text of a count that a stream answers.
Value DecimalText(int64_t number);
