/*
 * Resolves stream names to streams and closes them all when the run ends. The empty name leads to
 * the default stream, the console names to the console stream, and other names to a sorted table
 * that opens a file stream on a miss. The default and console objects are owned by unique_ptrs
 * here, and their global pointers are updated together with them. Closing flushes standard output
 * first and then the files; a loss in either sets one flag, which ExitCodeAfterStreamsClosed
 * reads, so ask for the exit code after closing.
 */
#include "builtins/stream_table.h"

#include <exception>
#include <optional>
#include <string>

#include "builtins/console_stream.h"
#include "builtins/default_stream.h"
#include "builtins/file_stream.h"
#include "engine/session.h"
#include "platform/error_stream.h"
#include "platform/stdio.h"
#include "source/mfile.h"

namespace {

std::unique_ptr<DefaultStream> defaultStreamObject;
std::unique_ptr<StreamBase> consoleStreamObject;
FileStreamOpener fileStreamOpener = &OpenFileStream;
void (*selectorPoolCloser)() = nullptr;
// Sticky: a later close that succeeds does not clear it, only ResetStreamOutputLost does.
bool outputLost = false;
bool standardOutputLossReported = false;

constexpr char kStandardOutputLostText[] = "Default output stream error .. the output could not be written";

StreamBase& TheConsoleStream() {
    if (GlobalConsoleStream == nullptr) InstallConsoleStream(std::make_unique<ConsoleStream>());
    return *GlobalConsoleStream;
}

// Byte order, every byte unsigned, so names with bytes from 0x80 up sort after ASCII.
int CompareNames(const Value& a, const Value& b) {
    return a.view().compare(b.view());
}

// Folds only ASCII letters, so the result does not depend on the locale. The array size counts the
// closing NUL, hence the - 1: only texts of 7 bytes get as far as the loop.
bool EqualsConsoleIgnoringCase(const Value& text) {
    static constexpr char kConsole[] = "CONSOLE";
    if (text.size() != sizeof kConsole - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kConsole[i]) return false;
    }
    return true;
}

}  // namespace

StreamTable GlobalStreamTable;
DefaultStream* GlobalDefaultStream = nullptr;
StreamBase* GlobalConsoleStream = nullptr;

bool IsConsoleStreamName(const Value& streamName) {
    return streamName.view() == "!" || EqualsConsoleIgnoringCase(streamName);
}

bool IsDefaultStreamName(const Value& streamName) {
    return streamName.empty() || IsConsoleStreamName(streamName);
}

StreamTable::~StreamTable() {
    // Reached only when the program's end did not close them (CloseAll empties the table).
    for (StreamBase* stream : streams) delete stream;
}

StreamBase* StreamTable::FindOrOpen(const Value& streamName, bool forWriting) {
    if (streamName.empty()) return &TheDefaultStream();
    if (IsConsoleStreamName(streamName)) return &TheConsoleStream();
    // The sorted order lets the walk stop at the first greater name, and that spot is also where
    // the new stream belongs. With "a" and "c" in the table, "b" stops at "c" and is inserted
    // before it.
    auto at = streams.begin();
    for (; at != streams.end(); ++at) {
        int order = CompareNames((*at)->name, streamName);
        if (order == 0) return *at;
        if (order > 0) break;
    }
    // The opener must not change the table, because the iterator found above is used again for the
    // insert.
    std::unique_ptr<StreamBase> opened(fileStreamOpener(streamName, forWriting));
    if (!opened) throw MFileException(streamName + " could not be accessed for writing.");
    // Ownership is released only after the insert: if growing the vector throws, the unique_ptr
    // still destroys the stream.
    streams.insert(at, opened.get());
    return opened.release();
}

StreamBase* StreamTable::Find(const Value& streamName) const {
    if (IsDefaultStreamName(streamName)) return nullptr;
    for (StreamBase* stream : streams) {
        int order = CompareNames(stream->name, streamName);
        if (order == 0) return stream;
        if (order > 0) break;
    }
    return nullptr;
}

void StreamTable::Close(const Value& streamName) {
    if (IsDefaultStreamName(streamName)) return;
    for (auto at = streams.begin(); at != streams.end(); ++at) {
        int order = CompareNames((*at)->name, streamName);
        if (order > 0) return;
        if (order == 0) {
            // A failed flush leaves the stream open and in the table, so nothing is lost yet.
            (*at)->Flush(false);
            // Destroyed on return, when the entry has already left the table, so the table never
            // holds a pointer to a dead stream.
            std::unique_ptr<StreamBase> closing(*at);
            streams.erase(at);
            return;
        }
    }
}

void StreamTable::CloseByName(const Value& streamName) {
    Close(streamName);
}

bool StreamTable::CloseAll() {
    std::vector<StreamBase*> closing;
    // Emptying the table first means that a second call, or the destructor, finds none of these
    // streams to delete again.
    closing.swap(streams);
    bool allWritten = true;
    for (StreamBase* stream : closing) {
        std::unique_ptr<StreamBase> owned(stream);
        try {
            owned->Flush(true);
        } catch (const MFileException& failure) {
            // The other files are still written back; losing them all for one would lose data.
            allWritten = false;
            ErrorStreamWrite((StreamAccessErrorText(owned->name, failure.message) + "\n").view());
        }
    }
    if (!allWritten) outputLost = true;
    return allWritten;
}

void OpenProcessStreams() {
    if (GlobalDefaultStream == nullptr) {
        defaultStreamObject = std::make_unique<DefaultStream>();
        GlobalDefaultStream = defaultStreamObject.get();
    }
    // Runs on each call, outside the check above, so Session must exist before the default stream
    // is first used.
    Session->SetDefaultInputReader(&ReadDefaultInputLine);
}

DefaultStream& TheDefaultStream() {
    if (GlobalDefaultStream == nullptr) OpenProcessStreams();
    return *GlobalDefaultStream;
}

void InstallDefaultStream(std::unique_ptr<DefaultStream> stream) {
    // This destroys the previous stream, so a reference kept from TheDefaultStream must not be
    // used afterwards.
    defaultStreamObject = std::move(stream);
    GlobalDefaultStream = defaultStreamObject.get();
}

void InstallConsoleStream(std::unique_ptr<StreamBase> stream) {
    consoleStreamObject = std::move(stream);
    GlobalConsoleStream = consoleStreamObject.get();
}

void SetFileStreamOpener(FileStreamOpener opener) {
    fileStreamOpener = opener != nullptr ? opener : &OpenFileStream;
}

void SetSelectorPoolCloser(void (*closer)()) {
    selectorPoolCloser = closer;
}

void ReadDefaultInputLine(Value& line) {
    // -1 gives no start line, so reading goes on from the current position.
    line = TheDefaultStream().LineIn(-1, 1);
    if (line.IsNil()) line = EmptyValue;
}

Value ReadDefaultInputLine() {
    Value line;
    ReadDefaultInputLine(line);
    return line;
}

void WriteDefaultOutputLine(const Value& text) {
    // The answer of LineOut is dropped; CloseAllStreams asks the stream about failed output at the
    // end.
    TheDefaultStream().LineOut(text, -1);
}

void CloseAllStreams() {
    bool standardOutputFailed = false;
    std::string reason;
    // Tests the pointer instead of calling TheDefaultStream, which would build the stream and read
    // redirected standard input just to shut down.
    if (GlobalDefaultStream != nullptr) {
        GlobalDefaultStream->Flush(false);
        standardOutputFailed = GlobalDefaultStream->OutputFailed();
        reason = GlobalDefaultStream->OutputFailureText();
    } else {
        standardOutputFailed = !platform::FlushStandardOutput();
    }
    if (standardOutputFailed && !standardOutputLossReported) {
        // Said once, however often the end is reached, and never on standard output itself.
        standardOutputLossReported = true;
        std::string text = kStandardOutputLostText;
        if (!reason.empty()) text += " (" + reason + ")";
        ErrorStreamWrite(text + "\n");
    }
    if (standardOutputFailed) outputLost = true;
    GlobalStreamTable.CloseAll();
}

void CloseAllStreamsAndPools() {
    CloseAllStreams();
    if (selectorPoolCloser != nullptr) selectorPoolCloser();
}

bool StreamOutputWasLost() {
    return outputLost;
}

int ExitCodeAfterStreamsClosed(int exitCode) {
    // After a loss 0 becomes 1 while 5 stays 5; without a loss the code passes through.
    return outputLost && exitCode == 0 ? 1 : exitCode;
}

void ResetStreamOutputLost() {
    // Both flags go together; with the second still set, the next standard output failure would
    // not be reported.
    outputLost = false;
    standardOutputLossReported = false;
}

// Each step has its own try block, so an exception while closing streams does not keep the pool
// closer from running.
void CloseAllStreamsBestEffort() noexcept {
    try {
        CloseAllStreams();
    } catch (...) {
        // The last-resort exit has nothing left to tell.
    }
    try {
        if (selectorPoolCloser != nullptr) selectorPoolCloser();
    } catch (...) {
    }
}
