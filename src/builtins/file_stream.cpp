#include "builtins/file_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace {

constexpr char kNotWriteableText[] = "File output error -- file is not writeable";
constexpr char kOutputErrorText[] = "File output error";
constexpr char kInsufficientLinesText[] = "File output error -- insufficient lines";

// Whether the file is opened for writing at once. A readable file is opened for reading only
// and locked later, at its first write; a missing file is created for writing (only writers
// and the stream commands that mean to create it get here).
bool OpensForWritingNow(const Value& streamName, bool forWriting) {
    const char* path = streamName.c_str();
    platform::FileStatus status = platform::StatusOf(path);
    if (status.isFolder) {
        throw MFileException(streamName + (forWriting ? " could not be accessed for writing."
                                                      : " could not be accessed for reading."));
    }
    if (status.exists && platform::CanRead(path)) return false;
    return forWriting;
}

// The line segments of a text: cut at CR, LF, CR LF and LF CR; an empty text is one empty
// segment and a break at the very end adds none.
template <typename Visit>
void ForEachSegment(std::string_view text, Visit visit) {
    size_t start = 0;
    for (;;) {
        const LineExtent line = LineExtentAt(text, start);
        visit(text.substr(start, line.end - start));
        if (line.next >= text.size()) return;
        start = line.next;
    }
}

}  // namespace

Value StreamAccessErrorText(const Value& streamName, const Value& reason) {
    Value text("An error occurred accessing stream ");
    text.Append(streamName.view());
    text.Append("\nReason: ");
    text.Append(reason.view());
    return text;
}

FileStream::FileStream(const Value& streamName, bool forWriting)
    : StreamBase(streamName.c_str()),
      MFile(streamName.c_str(), OpensForWritingNow(streamName, forWriting), true) {
    if (this->forWriting) {
        writeLockHeld_ = true;  // a new file: the open locked it
    } else if (forWriting && platform::CanWrite(streamName.c_str())) {
        this->forWriting = true;
        writeBackOnClose = true;
    }
    writePosition = std::max<int64_t>(size, 0);
}

FileStream::~FileStream() {
    writeBackOnClose = false;
}

bool FileStream::AcquireWriteLock() {
    if (writeLockHeld_) return true;
    const Value& fileName = StreamBase::name;
    int writer = platform::OpenFile(fileName.c_str(), true, false);
    if (writer < 0) {
        NotreadyReport(StreamAccessErrorText(fileName, fileName + " could not be accessed for writing."));
        return false;
    }
    // From the start of the content to the end of the file, however far it grows.
    if (!platform::LockRangeNoWait(writer, startOffset, 0)) {
        platform::CloseFile(writer);
        NotreadyReport(StreamAccessErrorText(fileName, fileName + " could not be locked."));
        return false;
    }
    platform::CloseFile(descriptor);
    descriptor = writer;
    lockedLength = 0;
    writeLockHeld_ = true;
    return true;
}

bool FileStream::MakeRoom(int64_t end) {
    const int64_t held = std::max<int64_t>(size, 0);
    if (end <= held) return true;
    try {
        Resize(end);
    } catch (const MFileException&) {
        NotreadyReport(Value(kOutputErrorText));
        return false;
    }
    // A block reused after a purge still holds old bytes past the end; what was never written
    // reads as zero bytes.
    std::memset(data + held, 0, static_cast<size_t>(end - held));
    return true;
}

Value FileStream::CharIn(int start, int count) {
    return ReadContentChars(*this, readPosition, start, count);
}

Value FileStream::CharOut(const Value& text, int start) {
    const int64_t length = static_cast<int64_t>(text.size());
    if (!IsWritable()) {
        NotreadyReport(Value(kNotWriteableText));
        return DecimalText(length);
    }
    if (!AcquireWriteLock()) return DecimalText(length);
    if (start >= 0) writePosition = start;
    if (!MakeRoom(writePosition + length)) return DecimalText(length);
    if (length > 0) std::memcpy(data + writePosition, text.data(), static_cast<size_t>(length));
    writePosition += length;
    modified = true;
    return Value("0");
}

Value FileStream::Chars() {
    return ContentCharsLeft(*this, readPosition);
}

void FileStream::Flush(bool final) {
    WriteBack(final);
}

bool FileStream::IsWritable() {
    return forWriting;
}

Value FileStream::ReadLine(bool skip) {
    return ReadContentLine(*this, readPosition, skip);
}

Value FileStream::LineIn(int startLine, int count) {
    return ReadContentLineIn(*this, readPosition, startLine, count);
}

Value FileStream::LineOut(const Value& text, int startLine) {
    if (!IsWritable()) {
        NotreadyReport(Value(kNotWriteableText));
        return Value("1");
    }
    if (!AcquireWriteLock()) return Value("1");
    if (startLine >= 0) {
        writePosition = 0;
        const int64_t kept = readPosition;
        readPosition = 0;
        int passed = 0;
        try {
            for (; passed < startLine; ++passed) {
                ReadLine(true);
                writePosition = readPosition;
            }
        } catch (const FileStreamException&) {
        }
        readPosition = kept;
        if (passed < startLine) {
            NotreadyReport(Value(kInsufficientLinesText));
            for (; passed < startLine; ++passed) {
                if (WriteLine(EmptyValue).view() != "0") return Value("1");
            }
        }
    }
    if (text.IsNil()) return Value("0");
    return WriteLine(text);
}

Value FileStream::WriteLine(const Value& text) {
    bool failed = false;
    ForEachSegment(text.view(), [this, &failed](std::string_view segment) {
        if (failed) return;
        const int64_t length = static_cast<int64_t>(segment.size());
        const int64_t breakLength = static_cast<int64_t>(lineBreak.size());
        if (!MakeRoom(writePosition + length + breakLength)) {
            failed = true;
            return;
        }
        if (length > 0) std::memcpy(data + writePosition, segment.data(), static_cast<size_t>(length));
        writePosition += length;
        if (breakLength > 0)
            std::memcpy(data + writePosition, lineBreak.data(), static_cast<size_t>(breakLength));
        writePosition += breakLength;
        modified = true;
    });
    return Value(failed ? "1" : "0");
}

Value FileStream::Lines() {
    return ContentLinesLeft(*this, readPosition);
}

Value FileStream::StateText() {
    return Value(size > 0 ? "READY" : "ERROR");
}

void FileStream::ClearError() {}

void FileStream::SetWriteOnClose(bool writeOnClose) {
    writeBackOnClose = writeOnClose;
}

void FileStream::Purge() {
    bool mayWrite = IsWritable() && AcquireWriteLock();
    Resize(0);
    readPosition = 0;
    writePosition = 0;
    // An emptied buffer written back empties the file on disk.
    if (mayWrite) modified = true;
}

StreamBase* OpenFileStream(const Value& streamName, bool forWriting) {
    return new FileStream(streamName, forWriting);
}
