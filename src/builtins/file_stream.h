// A file stream: a disk file held in memory (MFile) and read and written there by offsets. The
// disk file changes only when the stream is flushed or closed. A file that is only read is never
// locked: the lock is taken when the first write needs it.
#pragma once

#include <cstdint>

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
    // Takes the write lock before the first change; false, after the NOTREADY report, when the
    // file cannot be opened for writing or is locked by another.
    bool AcquireWriteLock();
    // Grows the content to hold `end` bytes; false, after the NOTREADY report, when it cannot.
    bool MakeRoom(int64_t end);

    bool writeLockHeld_ = false;
};

// The stream table's opener of file streams.
StreamBase* OpenFileStream(const Value& streamName, bool forWriting);

// The NOTREADY text of a stream that could not be opened or written back.
Value StreamAccessErrorText(const Value& streamName, const Value& reason);
