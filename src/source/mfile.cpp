/*
 * Keeps a file, or standard input, in memory as one zero-terminated block with an index of its
 * line starts, and writes a changed block back to its place. The constructor picks the source and
 * reads it; a named file's descriptor then stays open, because the lock, a later ReadAgain and
 * WriteBack use it. Both ways of reading a named file end in ReadOpenFile. Offsets in the block
 * count from startOffset in the file. Operations that replace the block hold the old one until the
 * new one is ready, so a failure leaves the earlier content in place.
 */
#include "source/mfile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "platform/files.h"

namespace {

constexpr int64_t kStandardInputPiece = 1000000;

const char kInsufficientMemory[] = "Insufficient memory";

// `what` goes straight after the name, so it must bring its own leading space.
MFileException NamedFailure(const Value& name, const char* what) {
    Value text(name.view());
    text.Append(what);
    return MFileException(text);
}

}  // namespace

// An empty name selects standard input, for which `create` and `lengthLimit` play no part. A
// negative start offset counts as 0, and a length limit of 0 or less means no limit.
MFile::MFile(const char* fileName, bool forWriting, bool create, int64_t lengthLimit, int64_t startOffset)
    : forWriting(forWriting), writeBackOnClose(forWriting), startOffset(std::max<int64_t>(startOffset, 0)) {
    lineStarts.reserve(10);
    if (fileName == nullptr) throw MFileException("The file name parameter is invalid");
    name = fileName;
    try {
        if (*fileName == '\0') {
            ReadStandardInput();
        } else {
            ReadNamedFile(create, lengthLimit);
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws; nothing may stay open.
        CloseDescriptor();
        throw;
    }
}

MFile::~MFile() {
    if (descriptor >= 0 && writeBackOnClose) {
        try {
            // Passing false leaves the closing to the call below, which is reached even when the
            // write fails.
            WriteBack(false);
        } catch (const MFileException&) {
            // A destructor has nobody to tell; owners that care have written back already.
        }
    }
    CloseDescriptor();
}

// The -1 marks the descriptor as closed, so calling this again, as the destructor does after
// WriteBack(true), does nothing.
void MFile::CloseDescriptor() {
    if (descriptor >= 0) platform::CloseFile(descriptor);
    descriptor = -1;
}

// On failure the present block stays as it was. On success it is freed unless the caller moved it
// out first, and the new one is zero-filled; setting `size` is left to the caller.
bool MFile::AllocateBlock(int64_t length) {
    if (length <= 0 || static_cast<uint64_t>(length) > std::numeric_limits<size_t>::max()) return false;
    char* fresh = new (std::nothrow) char[static_cast<size_t>(length)]();
    if (fresh == nullptr) return false;
    block.reset(fresh);
    blockLength = length;
    data = fresh;
    return true;
}

void MFile::ReadStandardInput() {
    if (platform::IsTerminal(platform::kStandardInput)) return;
    std::string content;
    try {
        std::unique_ptr<char[]> piece(new char[kStandardInputPiece + 1]);
        for (;;) {
            int64_t got = platform::ReadBytes(platform::kStandardInput, piece.get(), kStandardInputPiece);
            // Zero or a negative count ends the loop, and what was gathered so far is the content.
            if (got <= 0) break;
            content.append(piece.get(), static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        throw MFileException(kInsufficientMemory);
    }
    int64_t length = static_cast<int64_t>(content.size());
    if (!AllocateBlock(length + 1)) throw MFileException(kInsufficientMemory);
    std::memcpy(data, content.data(), content.size());
    data[length] = '\0';
    size = length;
    BuildLineIndex();
}

void MFile::ReadNamedFile(bool create, int64_t lengthLimit) {
    const char* path = name.c_str();
    // A file that exists but may not be written is opened for reading; the stream then finds
    // forWriting off and refuses its writers.
    if (forWriting && platform::PathExists(path) && platform::CanRead(path) && !platform::CanWrite(path)) {
        forWriting = false;
        writeBackOnClose = false;
    }
    descriptor = platform::OpenFile(path, forWriting, create);
    if (descriptor < 0) {
        throw NamedFailure(
            name, forWriting ? " could not be accessed for writing." : " could not be accessed for reading.");
    }
    statusAsRead = platform::StatusOfOpenFile(descriptor);
    if (!statusAsRead.exists) throw NamedFailure(name, " could not be read.");
    // A device, a pipe or a terminal has no range to lock.
    if (forWriting && statusAsRead.isRegular) {
        const int64_t toLock = std::max<int64_t>(statusAsRead.size - startOffset, 0);
        // The lock is requested before the content is read, and lockedLength is set only once it
        // is held.
        if (!platform::LockRangeNoWait(descriptor, startOffset, toLock)) {
            throw NamedFailure(name, " could not be locked.");
        }
        lockedLength = toLock;
    }
    ReadOpenFile(lengthLimit);
}

void MFile::ReadAgain() {
    if (descriptor < 0 || name.empty()) return;
    const platform::FileStatus now = platform::StatusOfOpenFile(descriptor);
    if (!now.exists) throw NamedFailure(name, " could not be read.");
    const platform::FileStatus before = statusAsRead;
    // ReadOpenFile takes the file's size from this field, so it must be set first; the handler
    // puts the old status back to match the content that is kept.
    statusAsRead = now;
    try {
        ReadOpenFile(0);
    } catch (...) {
        statusAsRead = before;
        throw;
    }
}

void MFile::ReadOpenFile(int64_t lengthLimit) {
    int64_t toRead = std::max<int64_t>(statusAsRead.size - startOffset, 0);
    if (lengthLimit > 0) toRead = std::min(toRead, lengthLimit);
    std::unique_ptr<char[]> kept = std::move(block);
    char* keptData = data;
    const int64_t keptLength = blockLength;
    auto restore = [&] {
        block = std::move(kept);
        data = keptData;
        blockLength = keptLength;
    };
    // A limit sizes the block even when the file is shorter: with 70 bytes to read and a limit of
    // 200 it gets 201 bytes, leaving Resize room to grow in place.
    if (!AllocateBlock((lengthLimit > 0 ? lengthLimit : toRead) + 1)) {
        restore();
        throw MFileException(kInsufficientMemory);
    }
    if (!platform::SeekTo(descriptor, startOffset) ||
        platform::ReadBytes(descriptor, data, toRead) != toRead) {
        restore();
        throw NamedFailure(name, " could not be read.");
    }
    data[toRead] = '\0';
    size = toRead;
    BuildLineIndex();
}

void MFile::WriteBack(bool close) {
    // An emptied buffer (size 0) is written too: it empties the file.
    if (descriptor < 0 || !block || name.empty() || !modified || size < 0 || !forWriting) return;
    // Bytes before startOffset are left alone, and a short write counts as a failure.
    if (!platform::SeekTo(descriptor, startOffset) || platform::WriteBytes(descriptor, data, size) != size) {
        throw NamedFailure(name, " could not be accessed for writing.");
    }
    platform::FileStatus status = platform::StatusOfOpenFile(descriptor);
    if (status.isRegular) {
        // A length left as it was would keep the old tail of a file that became shorter.
        if (!platform::SetFileLength(descriptor, startOffset + size) || !platform::CommitToDisk(descriptor)) {
            throw NamedFailure(name, " could not be accessed for writing.");
        }
    }
    if (close) CloseDescriptor();
}

// Content up to the smaller of the old and new sizes is kept. The data may move to a new block, so
// pointers into it do not survive, and the line index is not rebuilt here.
void MFile::Resize(int64_t n) {
    if (n < 0) throw MFileException(kInsufficientMemory);
    // The comparison is strict: a block of 11 bytes serves n = 9, while n = 10 moves to a new
    // block of 21.
    if (block && blockLength > n + 1) {
        size = n;
        data[n] = '\0';
        return;
    }
    // Keeps 2 * n + 1 within int64_t.
    if (n > (std::numeric_limits<int64_t>::max() - 1) / 2) throw MFileException(kInsufficientMemory);
    std::unique_ptr<char[]> old = std::move(block);
    char* oldData = data;
    int64_t oldLength = blockLength;
    if (!AllocateBlock(2 * n + 1)) {
        block = std::move(old);
        data = oldData;
        blockLength = oldLength;
        throw MFileException(kInsufficientMemory);
    }
    int64_t keep = std::min(std::max<int64_t>(size, 0), n);
    if (keep > 0) std::memcpy(data, oldData, static_cast<size_t>(keep));
    size = n;
    data[n] = '\0';
}

// Counts the line holding the offset too. With starts 0, 3, 6 and size 8, offset 4 lies in the
// second line, so the answer is 2.
int64_t MFile::RemainingLines(int64_t offset) const {
    if (offset >= size || lineStarts.empty()) return 0;
    // The index is sorted: the line holding the offset is found by halving, so a loop that asks
    // LINES before every LINEIN stays linear.
    auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const int64_t count = static_cast<int64_t>(lineStarts.size());
    const int64_t holding = static_cast<int64_t>(after - lineStarts.begin()) - 1;
    return holding < 0 ? count : count - holding;
}

void MFile::BuildLineIndex() {
    lineStarts.clear();
    if (size <= 0) return;
    lineStarts.push_back(0);
    int64_t i = 0;
    while (i < size) {
        char c = data[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        int64_t next = i + 1;
        char partner = c == '\r' ? '\n' : '\r';
        // "\r\n" and "\n\r" each end one line, while "\n\n" ends two.
        if (next < size && data[next] == partner) ++next;
        // An ending at the very end starts no further line: "a\r\nb\n" gives the starts 0 and 3
        // only.
        if (next < size) lineStarts.push_back(next);
        i = next;
    }
}
