// What the method bodies of the file, folder, drive, system, clipboard and property-map classes
// answer, and the rows their dispatchers are made of. A body checks its own arguments (SYNTAX 40
// under its label) and answers a text, or the items from which the class framework makes a new
// SET: of FILE, FOLDER or DRIVE instances (each initialized with its item) or of plain names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/value.h"

struct SystemAnswer {
    enum Kind { kText, kFileSet, kFolderSet, kDriveSet, kNameSet };
    Kind kind = kText;
    Value text;
    std::vector<std::string> items;  // full paths, mount points or names, in listing order
    // The folder current while a listing was made: the contexts made for it start from there.
    std::string madeIn;
};

inline SystemAnswer TextAnswer(const Value& text) {
    SystemAnswer answer;
    answer.text = text;
    return answer;
}

template <class Object>
struct SystemMethod {
    const char* name;  // upper case, as the dispatcher's map holds it
    SystemAnswer (*body)(Object& object, const ValueList& args);
};

// The row of an upper-cased name, or null.
template <class Object, size_t N>
const SystemMethod<Object>* FindSystemMethod(const SystemMethod<Object> (&table)[N],
                                             std::string_view upperName) {
    for (const SystemMethod<Object>& row : table)
        if (upperName == row.name) return &row;
    return nullptr;
}

// The state of a class whose methods need none (SYSTEM, CLIPBOARD).
struct NoState {};

// The order of the sets the classes answer: names differing only in the case of a-z and A-Z
// stand together, in their case-insensitive order, yet stay distinct (byte order among them),
// since on Linux they name different files and variables.
bool ListsBefore(std::string_view a, std::string_view b);
void SortForListing(std::vector<std::string>& items);

// The lexical full path of a name (relative names from the current folder, kept in their case);
// nothing when the name holds a NUL byte (the file system would see another name) or the
// current folder cannot be read.
std::optional<std::string> FullPathOf(const Value& name);

// STREAM's answer for (path, "C", command): the description of a file ("FILEINFO") or of the
// drive that holds a path ("DRIVE").
Value StreamDescription(const Value& path, const char* command);
