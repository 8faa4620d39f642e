// STREAM(name, operation, command): the state of a stream, and the stream commands with their
// small file-system toolbox. Results that list names go to the external data queue.
#include "builtins/stream_builtin.h"

#include <cinttypes>
#include <string>
#include <vector>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "builtins/console_stream.h"
#include "builtins/default_stream.h"
#include "builtins/file_stream.h"
#include "builtins/stream_table.h"
#include "engine/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "source/mfile.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

// DescribeDrive indexes this table with the drive's type, so the order must follow the numeric
// values of that type; the seven names cover 0 to 6.
constexpr const char* kDriveTypeNames[] = {"unknown", "inactive", "REMOVABLE", "FIXED",
                                           "NETWORK", "CDROM",    "RAMDISK"};

// Linux has one tree: its root stands where a drive letter would.
constexpr char kRootDrive[] = "/";

bool IsBlankOrTabChar(char c) {
    return c == ' ' || c == '\t';
}

// The empty name means the default stream. Any other name is only looked up among the streams in
// the table, so a file that exists but has not been opened still answers "UNKNOWN".
Value StateOf(const Value& streamName) {
    if (streamName.empty()) return TheDefaultStream().StateText();
    StreamBase* stream = GlobalStreamTable.Find(streamName);
    return stream != nullptr ? stream->StateText() : Value("UNKNOWN");
}

// A name with a drive letter ("c:") names no drive on Linux.
bool HasDrivePrefix(std::string_view name) {
    return name.size() >= 2 && name[1] == ':';
}

// Answers the folder that was current before the change, so a program can return to it later; the
// old folder must therefore be read first. An empty name only asks for the current folder and
// changes nothing. The empty text stands for failure.
Value ChangeFolderCommand(const Value& streamName) {
    if (HasDrivePrefix(streamName.view())) return Value();
    std::string previous = platform::CurrentFolder();
    if (previous.empty()) return Value();
    if (streamName.empty()) return Value(previous);
    return platform::ChangeFolder(streamName.c_str()) ? Value(previous) : Value();
}

Value ChangeDiskCommand(const Value& streamName) {
    std::string_view name = streamName.view();
    // Only the second character is tested. "abc" and "/home" raise the condition, while "c", "c:"
    // and "c:x" get past it and answer the empty text below, and "/" answers the root.
    if (name.size() > 1 && name[1] != ':') {
        throw ExecutorException(
            kConditionSyntax, kErrorIncorrectCall,
            Format("Value(%s) should be a disk name ( 'A' through 'Z' )", streamName.c_str()));
    }
    if (name.empty()) return Value(kRootDrive);
    // The root is the only drive there is: changing to it changes nothing, a letter fails.
    return name[0] == '/' ? Value(kRootDrive) : Value();
}

// The fields are mount point, type, total bytes, free bytes, bytes per cluster and current folder,
// parted by blanks.
Value DescribeDrive(const platform::MountedDrive& drive) {
    // The current folder as seen from the drive.
    std::string folder = platform::FolderOnDrive(drive);
    const char* typeName = kDriveTypeNames[drive.type];
    platform::DriveSpace space;
    // When the space cannot be read, three underscores take the place of the three numbers, so the
    // folder keeps its position in the line.
    if (!platform::SpaceOfDrive(drive.path, space)) {
        return Format("%s %s _ _ _ %s", drive.mountPoint.c_str(), typeName, folder.c_str());
    }
    return Format("%s %s %" PRIu64 " %" PRIu64 " %" PRIu32 " %s", drive.mountPoint.c_str(), typeName,
                  space.totalBytes, space.freeBytes, space.bytesPerCluster, folder.c_str());
}

Value DriveCommand(const Value& streamName) {
    // A drive is named by a path on it ("/", "/home"); a letter names none.
    if (streamName.empty() || streamName[0] != '/') return Value();
    platform::MountedDrive drive;
    if (!platform::DriveHolding(streamName.str(), drive)) return Value();
    return DescribeDrive(drive);
}

// Appended on top of the queue, last first, so that PULL answers them in the order given.
void AppendToQueue(const std::vector<Value>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) Session->PushLine(*line);
}

// Serves both DIRS and FILES, which differ only in `folders`. The names go to the queue and the
// answer is their count, which tells the program how many lines to pull; no match gives 0 and
// leaves the queue as it was.
Value ListCommand(const Value& streamName, bool folders) {
    std::string pattern = streamName.empty() ? std::string("*.*") : streamName.str();
    std::vector<Value> names;
    for (const platform::FolderEntry& entry : platform::MatchFolderEntries(pattern)) {
        // Drops "." and ".." together with every other name that starts with a dot, even when the
        // pattern itself asks for such names.
        if (entry.name.empty() || entry.name[0] == '.') continue;
        if (entry.isFolder != folders) continue;
        names.emplace_back(entry.name);
    }
    AppendToQueue(names);
    return CountToValue(names.size());
}

// Queues one line for each mounted drive, in the same form that DRIVE answers for a single one,
// and answers how many there are.
Value DrivesCommand() {
    std::vector<Value> descriptions;
    for (const platform::MountedDrive& drive : platform::MountedDrives())
        descriptions.push_back(DescribeDrive(drive));
    AppendToQueue(descriptions);
    return CountToValue(descriptions.size());
}

// The answer is the local modification time, then the size in bytes or DIR for a folder, then RW
// or RO. A path that does not exist gives the empty text.
Value FileInfoCommand(const Value& streamName) {
    platform::FileDetails details = platform::DetailsOf(streamName.c_str());
    if (!details.exists) return Value();
    platform::LocalTime time = platform::CurrentClock().ToLocalTime(details.modifiedSeconds);
    Value text;
    // The time field is 20 characters wide with its closing blank. A year such as 10000 or -1
    // would not fit the four-digit form, so a zero time of the same width is used and the size
    // still starts at the same column.
    if (time.year >= 0 && time.year <= 9999) {
        FormatString(text, "%04d/%02d/%02d-%02d:%02d:%02d ", time.year, time.month, time.day, time.hour,
                     time.minute, time.second);
    } else {
        text = Value("0000/00/00-00:00:00 ");
    }
    if (details.isFolder) {
        text.Append("DIR");
    } else {
        text.Append(std::to_string(details.size));
    }
    text.Append(details.writable ? " RW" : " RO");
    return text;
}

// A named stream that is not open is removed as a file, answering "1" or "0". An open stream and
// the default stream are purged through their stream object instead, and a failure there comes
// back as an error text, not as an exception.
Value PurgeCommand(const Value& streamName) {
    StreamBase* open = IsDefaultStreamName(streamName) ? nullptr : GlobalStreamTable.Find(streamName);
    if (open == nullptr && !IsDefaultStreamName(streamName)) {
        return Value(platform::RemoveFile(streamName.c_str()) ? "1" : "0");
    }
    try {
        // `open` is null here only for the default stream, since other names that are not open
        // have returned above. FindOrOpen therefore never opens a file just to purge it.
        StreamBase* stream = open != nullptr ? open : GlobalStreamTable.FindOrOpen(streamName, true);
        stream->Purge();
    } catch (const MFileException& failure) {
        return StreamAccessErrorText(streamName, failure.message);
    }
    return Value("1");
}

Value CloseCommand(const Value& streamName) {
    // A name that is not open is left alone: closing it opens and creates nothing.
    try {
        GlobalStreamTable.CloseByName(streamName);
    } catch (const MFileException& failure) {
        return StreamAccessErrorText(streamName, failure.message);
    }
    return Value("1");
}

// The line break is kept in the stream object, so a stream that is not open yet is opened to hold
// it. LINEBREAK with nothing after it sets the empty text.
Value LineBreakCommand(const Value& streamName, std::string_view rest) {
    try {
        StreamBase* stream = GlobalStreamTable.FindOrOpen(streamName, true);
        stream->lineBreak = Value(rest);
    } catch (const MFileException& failure) {
        return StreamAccessErrorText(streamName, failure.message);
    }
    return Value("1");
}

// Splits the command at its first run of blanks or tabs: "linebreak  AB " gives the word
// "linebreak" and the rest "AB ", with its trailing blank kept. Leading blanks are not skipped, so
// " CLOSE" has an empty word and answers "?". Only LINEBREAK uses the rest; the other commands
// ignore it.
Value RunCommand(const Value& streamName, const Value& command) {
    std::string_view text = command.view();
    size_t wordEnd = 0;
    while (wordEnd < text.size() && !IsBlankOrTabChar(text[wordEnd])) ++wordEnd;
    std::string_view word = text.substr(0, wordEnd);
    size_t restStart = wordEnd;
    while (restStart < text.size() && IsBlankOrTabChar(text[restStart])) ++restStart;
    std::string_view rest = text.substr(restStart);

    // The whole word is compared, so DRIVE does not catch DRIVES and the order of these tests does
    // not matter.
    if (EqualsIgnoringCase(word, "CHDIR")) return ChangeFolderCommand(streamName);
    if (EqualsIgnoringCase(word, "CHDISK")) return ChangeDiskCommand(streamName);
    if (EqualsIgnoringCase(word, "DIRS")) return ListCommand(streamName, true);
    if (EqualsIgnoringCase(word, "DRIVE")) return DriveCommand(streamName);
    if (EqualsIgnoringCase(word, "DRIVES")) return DrivesCommand();
    if (EqualsIgnoringCase(word, "EXISTS"))
        return Value(platform::PathExists(streamName.c_str()) ? "1" : "0");
    if (EqualsIgnoringCase(word, "FILEINFO")) return FileInfoCommand(streamName);
    if (EqualsIgnoringCase(word, "FILES")) return ListCommand(streamName, false);
    if (EqualsIgnoringCase(word, "ISDIR")) return Value(IsExistingDirectory(streamName.c_str()) ? "1" : "0");
    if (EqualsIgnoringCase(word, "GETKEY")) return ReadConsoleKeyCodes();
    if (EqualsIgnoringCase(word, "PURGE")) return PurgeCommand(streamName);
    if (EqualsIgnoringCase(word, "CLOSE")) return CloseCommand(streamName);
    if (EqualsIgnoringCase(word, "LINEBREAK")) return LineBreakCommand(streamName, rest);
    // An unknown command opens nothing, so a mistyped command creates no file.
    return Value("?");
}

}  // namespace

bool IsExistingDirectory(const char* path) {
    // The null test comes first, so a null path answers false without reaching StatusOf.
    return path != nullptr && platform::StatusOf(path).isFolder;
}

// With a name alone the call asks for the state. Otherwise the first letter of the operation picks
// the branch, and each branch checks the third argument for itself: S and D refuse a command, and
// the rest require one.
void BuiltinStream(Value& result, ValueList& args) {
    const Value streamName = PlainText(args[0]);
    if (!IsGivenAt(args, 1)) {
        result = StateOf(streamName);
        return;
    }
    const bool hasCommand = IsGivenAt(args, 2);
    // An empty operation is read as C. C has no case of its own: the default branch takes it along
    // with every letter other than S and D.
    switch (UpperByte(args[1].empty() ? 'C' : args[1][0])) {
        case 'S':
            if (hasCommand) {
                throw ExecutorException(
                    kConditionSyntax, kErrorIncorrectCall,
                    Format(
                        "The 'streamcommand' argument is invalid for a stream STATE request.\n\nThe argument "
                        "is: '%s'.",
                        args[2].c_str()));
            }
            result = StateOf(streamName);
            return;
        case 'D':
            if (hasCommand) {
                throw ExecutorException(
                    kConditionSyntax, kErrorIncorrectCall,
                    Format("The 'streamcommand' argument is invalid for a stream DESCRIPTION request.\n\nThe "
                           "argument is: '%s'.",
                           args[2].c_str()));
            }
            // A description is the empty text for every stream, and the stream is not looked up.
            result = Value();
            return;
        default:
            if (!hasCommand) {
                throw ExecutorException(
                    kConditionSyntax, kErrorIncorrectCall,
                    "The 'streamcommand' argument is invalid for a stream COMMAND request");
            }
            result = RunCommand(streamName, args[2]);
            return;
    }
}
