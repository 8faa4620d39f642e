// A file stream: a disk file held in memory (MFile) and read and written there by offsets. The
// disk file changes only when the stream is flushed or closed. A file that is only read is never
// locked: the lock is taken when the first write needs it, waiting for another process that holds
// it, and a file that changed on disk since it was read is read again then, so that what others
// wrote meanwhile is not written over. Anything that is not a regular file (a device, a pipe, a
// terminal) is not held in memory: each write goes straight to it, and so does its failure.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "builtins/streams.h"
#include "source/mfile.h"

class FileStream : public StreamBase, public MFile {
  public:
    // Opens (and when missing creates) the file and reads all of it. Throws MFileException.
    FileStream(const Value& streamName, bool forWriting);
    // Releases the file without writing it back: the write-back belongs to Flush, which can
    // report its failure.
    ~FileStream() override;

    Value CharIn(int start, int count) override;
    Value CharOut(const Value& text, int start) override;
    Value Chars() override;
    // Writes a modified buffer back (final: and closes the file). Throws MFileException.
    void Flush(bool final) override;
    bool IsWritable() override;
    Value LineIn(int startLine, int count) override;
    Value LineOut(const Value& text, int startLine) override;
    Value Lines() override;
    Value StateText() override;
    void ClearError() override;
    void SetWriteOnClose(bool writeOnClose) override;
    // Empties the content; the next write-back empties the file on disk.
    void Purge() override;

    // One line from readPosition (throws FileStreamException at the end of the content).
    Value ReadLine(bool skip);
    // The text as lines at writePosition, each ended by lineBreak: "0", or "1" when the content
    // could not grow.
    Value WriteLine(const Value& text);

    int64_t readPosition = 0;
    int64_t writePosition = 0;

  private:
    // Takes the write lock before the first change, then reads the file again when it changed
    // since it was read; a stream that was never positioned then writes at the file's new end.
    // False, after the NOTREADY report, when the file cannot be opened for writing, is locked by
    // another stream of this program, or stays locked by another process past the wait (or
    // until a halt is requested).
    bool AcquireWriteLock();
    // Opens the file for writing and locks it, making sure the lock is on the file that the name
    // names now (another program may have renamed a new file into its place). The descriptor,
    // or kNoDescriptor after the NOTREADY report.
    int OpenLockedWriter();
    // Grows the content to hold `end` bytes; false, after the NOTREADY report, when it cannot.
    bool MakeRoom(int64_t end);
    // A write straight to a file that is not held in memory: the bytes not written, after the
    // NOTREADY report when there are any.
    int64_t WriteStraight(std::string_view bytes);
    // Notes the write lock as held by this stream (and so by this program) on that file.
    void NoteLockHeld(const platform::FileStatus& file);

    bool writeLockHeld_ = false;
    bool heldInMemory_ = true;                  // false for anything but a regular file
    bool writeFailed_ = false;                  // a straight write failed since the state was last cleared
    std::pair<uint64_t, uint64_t> lockedFile_;  // device and inode, while writeLockHeld_
};

// How long a first write waits for another process's lock (tests shorten it).
void SetFileStreamLockWait(int milliseconds);

// The stream table's opener of file streams.
StreamBase* OpenFileStream(const Value& streamName, bool forWriting);

// The NOTREADY text of a stream that could not be opened or written back.
Value StreamAccessErrorText(const Value& streamName, const Value& reason);
