/*
 * Answers a script's questions about one file path. FindFileMethod picks a row of the method table
 * by upper-cased name, and the row's handler works from the path held in the FileObject, so
 * INITIALIZE has to run first to make that path a full one. The handlers other than INITIALIZE
 * first have their argument list checked to be empty. The parts of the name are cut from the
 * path's text alone, while existence, kind and permissions are asked of the file system at every
 * call and can change between calls.
 */
#include "system/file_class.h"

#include <optional>
#include <string>

#include "builtins/builtin_support.h"
#include "builtins/stream_builtin.h"
#include "platform/files.h"
#include "values/arguments.h"

namespace {

constexpr char kOneArgumentText[] = "One argument is expected -- the file name";
constexpr char kOnlySpacesText[] = "Invalid argument. The file name value only contains spaces";
constexpr char kNotAFileNameFormat[] = "Invalid argument. The argument '%s' is not a valid file name";

// Also true for an empty text, where there is no other character to find.
bool IsBlanksAndTabs(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

Value Flag(bool on) {
    return Value(on ? "1" : "0");
}

SystemAnswer Exists(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^Exists"), args);
    return TextAnswer(Flag(platform::PathExists(file.path.c_str())));
}

SystemAnswer GetDirectoryPath(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^GetDirectoryPath"), args);
    return TextAnswer(Value(DirectoryPartOf(file.path.view())));
}

SystemAnswer GetExtension(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^GetExtension"), args);
    return TextAnswer(Value(ExtensionOf(file.path.view())));
}

SystemAnswer GetName(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^GetName"), args);
    return TextAnswer(Value(NameOf(file.path.view())));
}

SystemAnswer GetNameAndExtension(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^GetNameAndExtension"), args);
    return TextAnswer(Value(NameAndExtensionOf(file.path.view())));
}

// Leaves the argument checks to FileObject::Initialize, whose failure text comes back as an
// ordinary answer.
SystemAnswer Initialize(FileObject& file, const ValueList& args) {
    return TextAnswer(file.Initialize(args));
}

SystemAnswer IsDirectory(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^IsDirectory"), args);
    return TextAnswer(Flag(IsExistingDirectory(file.path.c_str())));
}

SystemAnswer IsFile(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^IsFile"), args);
    return TextAnswer(Flag(!IsExistingDirectory(file.path.c_str())));
}

// By the permission bits, also for root: a file marked read-only is read-only to everyone.
SystemAnswer IsReadonly(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^IsReadonly"), args);
    return TextAnswer(Flag(!platform::CanWrite(file.path.c_str())));
}

// Asks the same CanWrite as IsReadonly, so the two answers are opposite while the file's
// permissions stay unchanged.
SystemAnswer IsWriteable(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^IsWriteable"), args);
    return TextAnswer(Flag(platform::CanWrite(file.path.c_str())));
}

SystemAnswer ToDetailedString(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^ToDetailedString"), args);
    return TextAnswer(StreamDescription(file.path, "FILEINFO"));
}

SystemAnswer ToString(FileObject& file, const ValueList& args) {
    CheckNoArguments(Value("FileClassInstance^ToString"), args);
    return TextAnswer(file.path);
}

// Names are in upper case because the lookup gets an upper-cased name. GETFULLPATHNAME shares
// ToString's handler, the path being a full one already.
constexpr SystemMethod<FileObject> kFileMethods[] = {
    {"EXISTS", Exists},
    {"GETDIRECTORYPATH", GetDirectoryPath},
    {"GETEXTENSION", GetExtension},
    {"GETFULLPATHNAME", ToString},
    {"GETNAME", GetName},
    {"GETNAMEANDEXTENSION", GetNameAndExtension},
    {"INITIALIZE", Initialize},
    {"ISDIRECTORY", IsDirectory},
    {"ISFILE", IsFile},
    {"ISREADONLY", IsReadonly},
    {"ISWRITEABLE", IsWriteable},
    {"TODETAILEDSTRING", ToDetailedString},
    {"TOSTRING", ToString},
};

}  // namespace

Value FileObject::Initialize(const ValueList& args) {
    // A single argument that was omitted gets the same text as a wrong count.
    if (args.size() != 1 || !IsArgumentGiven(args[0])) return Value(kOneArgumentText);
    path = args[0];
    if (IsBlanksAndTabs(path.view())) return Value(kOnlySpacesText);
    const std::optional<std::string> full = FullPathOf(path);
    // The path still holds the text as given here, so the message quotes what the caller wrote.
    if (!full) return Format(kNotAFileNameFormat, path.c_str());
    path = Value(*full);
    return Value();
}

const SystemMethod<FileObject>* FindFileMethod(std::string_view upperName) {
    return FindSystemMethod(kFileMethods, upperName);
}

// "/a/b.txt" gives "/a", and a path without "/" comes back whole. Like the three functions below,
// it returns a view into the caller's characters, which must outlive it.
std::string_view DirectoryPartOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return path;
    // A file in the root is in "/", not in a folder without a name.
    return path.substr(0, slash == 0 ? 1 : slash);
}

// A path that ends in "/" gives the empty text.
std::string_view NameAndExtensionOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Without a dot, find gives npos and substr takes the whole name. "/d/a.tar.gz" gives "a", and
// "/d/.profile" gives the empty text.
std::string_view NameOf(std::string_view path) {
    const std::string_view last = NameAndExtensionOf(path);
    return last.substr(0, last.find('.'));
}

// "/d/a.tar.gz" gives "tar.gz"; "a." and "a" both give the empty text.
std::string_view ExtensionOf(std::string_view path) {
    const std::string_view last = NameAndExtensionOf(path);
    const size_t dot = last.find('.');
    return dot == std::string_view::npos ? std::string_view() : last.substr(dot + 1);
}
