// The line files: INLINEFILE and OUTLINEFILE, whose lines a vector holds, and INOUTLINEFILE,
// whose lines a list holds. A line file holds every line of its file in memory: it reads them
// all when it is initialised and writes them all at once, at EMIT and when it ends. The file is
// reached through the stream of its name in the interpreter's stream table, which the stream
// functions share; the line file keeps the name, never the stream, so a stream that the program
// or the end of the run closed is opened again when the lines must still reach the file.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "builtins/streams.h"
#include "values/value.h"

// The lines as the collection that holds them offers them (indexes from 0). What an index
// outside the lines does is the collection's own: a vector refuses it, a list reads "".
class LineStore {
  public:
    virtual ~LineStore() = default;
    virtual int LineCount() = 0;
    virtual Value LineAt(int index) = 0;
    // Replaces the line at the index, or appends one when the index is the count.
    virtual void StoreLine(int index, const Value& line) = 0;
    virtual void AppendLine(const Value& line) = 0;
};

// Which built-in type the instance is. A class that extends INLINEFILE or OUTLINEFILE has the
// type of the class it extends but its own class name, and the steps that belong to the two
// classes themselves test the name.
enum class LineFileType { kInput, kOutput, kInOut };

class LineFile {
  public:
    // The class name is the instance's own, read when a method runs (the instance is given its
    // class after it is built); it must outlive the line file.
    LineFile(LineFileType type, const Value& className);

    // Each answers the method's result; nullopt stands for the instance itself.
    using Method = std::optional<Value> (LineFile::*)(LineStore& lines, const ValueList& args);

    std::optional<Value> Initialize(LineStore& lines, const ValueList& args);
    std::optional<Value> Locate(LineStore& lines, const ValueList& args);
    std::optional<Value> LocateToRead(LineStore& lines, const ValueList& args);
    std::optional<Value> LocateToWrite(LineStore& lines, const ValueList& args);
    std::optional<Value> ReadLine(LineStore& lines, const ValueList& args);
    std::optional<Value> WriteLine(LineStore& lines, const ValueList& args);
    // The instance; "" while the instance ends; the reason when the lines could not be written.
    std::optional<Value> Emit(LineStore& lines, const ValueList& args);
    std::optional<Value> PermitWriteAtEnd(LineStore& lines, const ValueList& args);

    // The end of the instance: the lines written once more when they are to be written at the
    // end, then the stream closed through the table. Nothing passes out of it: a write that
    // fails is reported on the error stream.
    void Finish(LineStore& lines) noexcept;

    LineFileType type() const { return type_; }
    int readLine() const { return readLine_; }
    int writeLine() const { return type_ == LineFileType::kInOut ? writeLine_ : readLine_; }
    bool writeAtEnd() const { return writeAtEnd_; }

  private:
    enum class StreamKind { kNone, kDefault, kFile };

    bool IsClass(std::string_view upperName) const { return className_.view() == upperName; }
    Value Label(const char* method) const;
    std::optional<Value> InitializeVectorFile(LineStore& lines, const Value& name, bool asking);
    std::optional<Value> InitializeInOutFile(LineStore& lines, const Value& name, bool asking);
    // Takes the default stream or the table's stream of the name (opened now when needed); the
    // console answers false. An open that fails leaves `note` with the reason.
    bool ChooseStream(const Value& name, bool forWriting, Value& note);
    // The stream now, opened again when it was closed; null when there is none or it cannot be.
    StreamBase* Stream();
    void ReadAllLines(LineStore& lines, StreamBase& stream);
    // The lines, all of them, as the file's new content. False, with the reason in `note`,
    // when they could not be written.
    bool WriteOut(LineStore& lines, Value& note);

    LineFileType type_;
    const Value& className_;
    StreamKind streamKind_ = StreamKind::kNone;
    Value streamName_;
    bool openForWriting_ = false;
    int readLine_ = 0;   // the current line of INLINEFILE and OUTLINEFILE
    int writeLine_ = 0;  // INOUTLINEFILE only
    bool writeAtEnd_ = true;
    bool ending_ = false;
};

// The class's own methods, which its dispatcher tries before the vector's or list's.
struct LineFileMethod {
    const char* name;  // upper case
    LineFile::Method body;
};
std::span<const LineFileMethod> LineFileMethods(LineFileType type);
const LineFileMethod* FindLineFileMethod(LineFileType type, std::string_view upperName);

// The question INITIALIZE asks before it uses a file; true for Yes. Tests put their own in place
// of the terminal's (null restores it).
using YesNoQuestion = bool (*)(std::string_view caption, std::string_view question);
void SetLineFileQuestion(YesNoQuestion question);
