#include "builtins/file_stream.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "engine/startup.h"
#include "platform/files.h"

namespace {

constexpr char kNotWriteableText[] = "File output error -- file is not writeable";
constexpr char kOutputErrorText[] = "File output error";
constexpr char kInsufficientLinesText[] = "File output error -- insufficient lines";
constexpr char kNotLockedText[] = " could not be locked.";
constexpr char kLockedElsewhereText[] = " could not be locked: another process is still writing it.";

int lockWaitMilliseconds = platform::kLockWaitMilliseconds;

using FileKey = std::pair<uint64_t, uint64_t>;

FileKey KeyOf(const platform::FileStatus& status) {
    return {status.device, status.inode};
}

// The files that a stream of this program holds the write lock of. A second stream of the same
// file would wait for a lock that only this program can let go, so it is refused at once.
std::set<FileKey>& FilesLockedHere() {
    static std::set<FileKey> files;
    return files;
}

bool IsLockedHere(const platform::FileStatus& file) {
    return FilesLockedHere().count(KeyOf(file)) != 0;
}

// Whether the file is opened for writing at once. A regular file is opened for reading only and
// locked later, at its first write; a missing one is made now (only writers and the stream
// commands that mean to create it get here) and then treated the same. Anything else is opened
// for writing when it may be written, since its writes go straight to it.
bool OpensForWritingNow(const Value& streamName, bool forWriting) {
    const char* path = streamName.c_str();
    platform::FileStatus status = platform::StatusOf(path);
    if (status.isFolder) {
        throw MFileException(streamName + (forWriting ? " could not be accessed for writing."
                                                      : " could not be accessed for reading."));
    }
    if (!status.exists) {
        if (!forWriting) return false;
        const int made = platform::OpenFile(path, true, true);
        if (made == platform::kNoDescriptor)
            throw MFileException(streamName + " could not be accessed for writing.");
        platform::CloseFile(made);
        return false;
    }
    if (!status.isRegular) return forWriting && platform::CanWrite(path);
    if (platform::CanRead(path)) return false;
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

void SetFileStreamLockWait(int milliseconds) {
    lockWaitMilliseconds = milliseconds;
}

Value StreamAccessErrorText(const Value& streamName, const Value& reason) {
    Value text("An error occurred accessing stream ");
    text.Append(streamName.view());
    text.Append("\nReason: ");
    text.Append(reason.view());
    return text;
}

FileStream::FileStream(const Value& streamName, bool forWriting)
    : StreamBase(streamName.c_str()),
      MFile(streamName.c_str(), OpensForWritingNow(streamName, forWriting), true),
      heldInMemory_(statusAsRead.isRegular) {
    if (!heldInMemory_) {
        // Opened for writing now when it may be written; nothing is ever written back.
        writeBackOnClose = false;
    } else if (this->forWriting) {
        // Opened for writing at once (a file this user may write but not read): the open locked it.
        NoteLockHeld(statusAsRead);
    } else if (forWriting && platform::CanWrite(streamName.c_str())) {
        this->forWriting = true;
        writeBackOnClose = true;
    }
    writePosition = std::max<int64_t>(size, 0);
}

FileStream::~FileStream() {
    writeBackOnClose = false;
    if (writeLockHeld_) FilesLockedHere().erase(lockedFile_);
}

int FileStream::OpenLockedWriter() {
    const Value& fileName = StreamBase::name;
    // A file removed since it was read is made again: the writes then go to a new file.
    const platform::LockedFile writer = platform::OpenLockedFile(
        fileName.c_str(), startOffset, 0666, lockWaitMilliseconds, &IsLockedHere, &HaltRequested);
    const char* failure = kNotLockedText;
    switch (writer.outcome) {
        case platform::LockedFile::kLocked:
            return writer.descriptor;
        case platform::LockedFile::kNotOpened:
            failure = " could not be accessed for writing.";
            break;
        case platform::LockedFile::kTimedOut:
            failure = kLockedElsewhereText;
            break;
        case platform::LockedFile::kRefused:
        case platform::LockedFile::kFailed:
            break;
    }
    NotreadyReport(StreamAccessErrorText(fileName, fileName + failure));
    return platform::kNoDescriptor;
}

bool FileStream::AcquireWriteLock() {
    if (writeLockHeld_ || !heldInMemory_) return true;
    const int writer = OpenLockedWriter();
    if (writer == platform::kNoDescriptor) return false;
    const platform::FileStatus locked = platform::StatusOfOpenFile(writer);
    const int reader = descriptor;
    descriptor = writer;
    if (!platform::IsUnchangedFile(statusAsRead, locked)) {
        // What another process wrote since the content was read would be written over.
        try {
            ReadAgain();
        } catch (const MFileException& failure) {
            descriptor = reader;
            platform::CloseFile(writer);
            NotreadyReport(StreamAccessErrorText(StreamBase::name, failure.message));
            return false;
        }
        readPosition = std::min(readPosition, size);
        // Every write comes after the lock, so nothing was written here yet: writes without a
        // position go to the file's real end.
        writePosition = size;
    }
    platform::CloseFile(reader);
    lockedLength = 0;
    NoteLockHeld(locked);
    return true;
}

void FileStream::NoteLockHeld(const platform::FileStatus& file) {
    writeLockHeld_ = true;
    // Kept, since a closing write-back lets go of the descriptor before the stream goes.
    lockedFile_ = KeyOf(file);
    FilesLockedHere().insert(lockedFile_);
}

int64_t FileStream::WriteStraight(std::string_view bytes) {
    const int64_t length = static_cast<int64_t>(bytes.size());
    const int64_t written = platform::WriteBytes(descriptor, bytes.data(), length);
    if (written == length) return 0;
    writeFailed_ = true;
    Value text(kOutputErrorText);
    text.Append(" -- ");
    text.Append(platform::LastErrorText());
    NotreadyReport(text);
    return length - written;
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
    // A device or a pipe cannot be positioned: the write goes where it stands.
    if (!heldInMemory_) return DecimalText(WriteStraight(text.view()));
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
    if (!heldInMemory_) {
        // No lines to pass over: the line goes where the device or pipe stands.
        if (text.IsNil()) return Value("0");
        std::string bytes;
        ForEachSegment(text.view(), [this, &bytes](std::string_view segment) {
            bytes.append(segment);
            bytes.append(lineBreak.view());
        });
        return Value(WriteStraight(bytes) == 0 ? "0" : "1");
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
    if (!heldInMemory_) return Value(writeFailed_ ? "ERROR" : "READY");
    return Value(size > 0 ? "READY" : "ERROR");
}

void FileStream::ClearError() {
    writeFailed_ = false;
}

void FileStream::SetWriteOnClose(bool writeOnClose) {
    writeBackOnClose = writeOnClose;
}

void FileStream::Purge() {
    if (!heldInMemory_) return;  // nothing is held to discard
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
