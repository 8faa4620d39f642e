// The vocabulary of the built-in classes as programs see it: every built-in class name with its
// class id, and the method names each class answers through the lineage dispatch. Aliases share
// an id and so a method-name table; the id also chooses the instance type (the factory).
#pragma once

#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

enum BuiltinClassId : int {
    kNoBuiltinClass = 0,
    kAggregateClass = 1,
    kBitVectorClass = 2,
    kByteFileClass = 3,
    kCharacterVectorClass = 4,
    kClipboardClass = 5,
    kComparatorClass = 6,
    kConsoleClass = 7,
    kContextVectorClass = 8,
    kDriveContextClass = 9,
    kExceptionClass = 10,
    kExternalClass = 11,
    kFileClass = 12,
    kFolderContextClass = 13,
    kInLineFileClass = 14,
    kInOutLineFileClass = 15,
    kInstreamClass = 16,
    kListClass = 17,
    kMapClass = 18,
    kMathClass = 19,
    kOrderedVectorClass = 20,
    kOutLineFileClass = 21,
    kOutstreamClass = 22,
    kPatternClass = 23,
    kPatternMatchClass = 24,
    kQueueClass = 25,
    kSetClass = 26,
    kSocketClass = 27,
    kStackClass = 28,
    kSystemClass = 29,
    kSystemPropertyMapClass = 30,
    kTableClass = 31,
    kTreeClass = 32,
    kWideCharacterVectorClass = 33,
    kVectorClass = 34,
};

struct BuiltinClassName {
    std::string_view name;  // upper case
    BuiltinClassId id;
};

// All 41 names in name order, BYTEFILE and COMPARATOR among them.
std::span<const BuiltinClassName> BuiltinClassIds();
// The id of an upper-case name; kNoBuiltinClass for a name that is none.
BuiltinClassId BuiltinClassIdOf(std::string_view upperName);
// Whether the registry makes a class object for the id: every id but BYTEFILE's and
// COMPARATOR's, which no program can name.
bool HasClassObject(BuiltinClassId id);

// The upper-case method names of a class id, looked up by exact name. The lineage dispatch asks
// on every method call, so a lookup is one hash.
class BuiltinMethodNames {
  public:
    bool Contains(std::string_view upperName) const { return lookup_.count(upperName) != 0; }
    // In name order.
    std::span<const std::string_view> Names() const { return names_; }

  private:
    friend const BuiltinMethodNames& MethodNamesOf(BuiltinClassId id);
    std::vector<std::string_view> names_;  // sorted, distinct
    std::unordered_set<std::string_view> lookup_;
};

// The table of the id: empty for AGGREGATE, BYTEFILE, COMPARATOR and any id that is none.
const BuiltinMethodNames& MethodNamesOf(BuiltinClassId id);
