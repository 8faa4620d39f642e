// A whole file, or the whole of redirected standard input, held in memory with an index of line
// starts. Streams position, read and overwrite it by plain offsets; the disk file is read once,
// when the MFile is built, and written only by WriteBack.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "values/value.h"

class MFileException {
  public:
    explicit MFileException(const char* text) : message(text) {}
    explicit MFileException(const Value& text) : message(text) {}

    Value message;
};

class MFile {
  public:
    // An empty name means standard input (nothing is read from a terminal: size stays -1).
    // Throws MFileException; a constructor that throws leaves nothing open.
    MFile(const char* name, bool forWriting, bool create, int64_t lengthLimit = 0, int64_t startOffset = 0);
    // Writes back when writeBackOnClose is set; a failure there is lost, so owners that care
    // call WriteBack themselves first.
    virtual ~MFile();
    MFile(const MFile&) = delete;
    MFile& operator=(const MFile&) = delete;

    // Writes a modified buffer back and cuts the file to its length; an emptied buffer empties
    // the file. `modified` stays set. Throws MFileException.
    void WriteBack(bool close);
    // Sets `size`; grows the block to 2n + 1 bytes when it holds n + 1 bytes or fewer. The byte
    // after the content is always 0 afterwards. Throws "Insufficient memory", leaving all as it was.
    void Resize(int64_t n);
    // The lines from the one holding `offset` to the last, both counted; 0 at or beyond `size`.
    int64_t RemainingLines(int64_t offset) const;
    // One CR or one LF is a break, CR LF and LF CR are one break; a break at the end starts no line.
    void BuildLineIndex();

    // Reads the content again from the open descriptor, from startOffset to the file's end, and
    // rebuilds the line index: for an owner that learns the file changed since it was read.
    // Throws MFileException, leaving the content as it was.
    void ReadAgain();

    int64_t BlockLength() const { return blockLength; }

    bool modified = false;
    int descriptor = -1;
    int64_t size = -1;  // -1 until content was read (it stays so for a terminal)
    char* data = nullptr;
    bool forWriting = false;
    Value name;
    std::vector<int64_t> lineStarts;
    bool writeBackOnClose = false;
    int64_t lockedLength = 0;
    int64_t startOffset = 0;  // where the content starts in the file; never negative
    // The file as it stood just before its content was read (nothing for standard input).
    platform::FileStatus statusAsRead;

  private:
    bool AllocateBlock(int64_t length);
    void ReadStandardInput();
    void ReadNamedFile(bool create, int64_t lengthLimit);
    // Reads from startOffset on into a new block; the old one stays when this throws.
    void ReadOpenFile(int64_t lengthLimit);
    void CloseDescriptor();

    std::unique_ptr<char[]> block;
    int64_t blockLength = 0;
};
