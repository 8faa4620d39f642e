// The process-wide streams: the default stream, the console stream and the table of file streams
// opened by name, plus the default lines that SAY writes and PULL reads.
#pragma once

#include <memory>
#include <vector>

#include "builtins/streams.h"
#include "values/value.h"

class DefaultStream;

// Opens a file stream of that name; throws MFileException when the file cannot be opened.
using FileStreamOpener = StreamBase* (*)(const Value& name, bool forWriting);

// The open file streams, kept in ascending byte order of their names (case-sensitive). The
// table owns them. The default and console streams are never in it.
class StreamTable {
  public:
    StreamTable() { streams.reserve(10); }
    ~StreamTable();
    StreamTable(const StreamTable&) = delete;
    StreamTable& operator=(const StreamTable&) = delete;

    // "" is the default stream; "!" and "console" (any case) the console stream; any other
    // name its file stream, opened now when it is not in the table yet. An MFileException from
    // the open leaves the call and nothing is entered. The console stream is built on first use
    // when none was installed.
    StreamBase* FindOrOpen(const Value& streamName, bool forWriting);
    // Flushes, destroys and removes the file stream of that name; the default and console
    // names and names not in the table are ignored. Close and CloseByName are one operation.
    void Close(const Value& streamName);
    void CloseByName(const Value& streamName);
    // Every file stream flushed with `final` and destroyed, in table order. Each one is closed
    // even when an earlier write-back failed; each failure is reported on the error stream and
    // noted (StreamOutputWasLost). False when any file could not be written back. Never throws
    // for a write-back.
    bool CloseAll();
    // The open file stream of that name, or null; opens nothing.
    StreamBase* Find(const Value& streamName) const;

    std::vector<StreamBase*> streams;
};

// True for "" and for the console names, which never name a file.
bool IsDefaultStreamName(const Value& streamName);
bool IsConsoleStreamName(const Value& streamName);

extern StreamTable GlobalStreamTable;
// Built by OpenProcessStreams; the default stream is also built on first use if nothing did.
extern DefaultStream* GlobalDefaultStream;
extern StreamBase* GlobalConsoleStream;

// Builds the default stream (reading all of redirected standard input now) and connects the
// data queue's default-input seam to ReadDefaultInputLine. Called once at start, before the
// program runs; later calls do nothing.
void OpenProcessStreams();
// The default stream, built now if OpenProcessStreams has not run.
DefaultStream& TheDefaultStream();
// Puts another default stream in place of the process's (tests build one over their own
// standard streams); null removes it, so that the next use builds the process's own.
void InstallDefaultStream(std::unique_ptr<DefaultStream> stream);
// Puts another console stream in place of the process's (the table takes ownership); null
// removes it, so that the next use builds the real one.
void InstallConsoleStream(std::unique_ptr<StreamBase> stream);
// Puts another opener of file streams in place of OpenFileStream (tests); null restores it.
void SetFileStreamOpener(FileStreamOpener opener);
// The VALUE pool part installs the saver of its pools here; CloseAllStreamsAndPools calls it.
void SetSelectorPoolCloser(void (*closer)());

// One line of the default stream for PULL, PARSE PULL, PARSE LINEIN and PARSE EXTERNAL: the
// empty text at the end of terminal input.
void ReadDefaultInputLine(Value& line);
Value ReadDefaultInputLine();
// SAY: the text as a line of the default stream.
void WriteDefaultOutputLine(const Value& text);

// Standard output flushed, then every file stream written back, closed and destroyed. A
// write-back failure is reported on the error stream and the others are still written; nothing
// is thrown for it.
void CloseAllStreams();
// The end of the top-level program: CloseAllStreams, then the VALUE pools saved.
void CloseAllStreamsAndPools();
// True once standard output or a file stream could not be written at the end of the run.
bool StreamOutputWasLost();
// The process exit code once the streams are closed: a run whose output was lost does not end
// with 0 (1 instead); any other code stays.
int ExitCodeAfterStreamsClosed(int exitCode);
// For tests: forget an earlier loss.
void ResetStreamOutputLost();
// The same for the last-resort exits: never throws, nothing is reported.
void CloseAllStreamsBestEffort() noexcept;
