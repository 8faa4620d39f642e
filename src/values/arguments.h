// Formal argument descriptions of the built-in functions and methods, and the checker that
// every body runs over its argument list before its work. Argument errors are SYNTAX 40.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "values/value.h"

// Value type codes of ArgumentSpec::type; a code outside 1..17 accepts anything.
enum ArgumentType : int {
    kArgAny = 0,
    kArgNumber = 1,
    kArgNonNegativeNumber = 2,
    kArgWholeNumber = 3,
    kArgPositiveWholeNumber = 4,
    kArgNonNegativeWholeNumber = 5,
    kArgBinaryString = 6,
    kArgHexString = 7,
    kArgPadCharacter = 8,
    kArgCharacter = 9,
    kArgBooleanCharacter = 10,
    kArgNonBlankString = 11,
    kArgNonEmptyString = 12,
    kArgInstance = 13,
    kArgStemSymbol = 14,
    kArgSymbol = 15,
    kArgOneOrTwoBytes = 16,
    kArgPositiveNumber = 17,
};

// ArgumentSpec::presence
enum ArgumentPresenceRule : int {
    kOptional = 0,
    kRequired = 1,
    kNeedsPrevious = 2,  // optional, but when supplied the preceding argument must be given
};

struct ArgumentSpec {
    int position = 0;  // 1-based, as messages show it
    int type = kArgAny;
    int presence = kOptional;
    const char* optionLetters = nullptr;  // the given argument's first character, upper-cased
    uint32_t limit = 0;                   // 0: none; else the largest value for types 2, 4, 5

    // True when given and valid, false when omitted; throws when invalid.
    bool Validate(std::string_view functionName, const Value& argument) const;
    // Validate for an argument known to be given; throws when invalid.
    void ValidateGiven(std::string_view functionName, const Value& argument) const;
    // Whether a given argument can fail the checks at all: not for a kArgAny without options.
    bool NeedsValidation() const { return type != kArgAny || optionLetters != nullptr; }
};

// One byte per checked argument: 1 given, 0 omitted. Room for ten is inside the checker
// itself, so that a built-in call allocates nothing for it; longer tables spill to the heap.
class ArgumentPresence {
  public:
    ArgumentPresence() = default;
    void clear() {
        size_ = 0;
        spilled_.clear();
    }
    void push_back(uint8_t given) {
        if (size_ < kInline)
            inline_[size_] = given;
        else
            spilled_.push_back(given);
        ++size_;
    }
    size_t size() const { return size_; }
    uint8_t operator[](size_t index) const {
        return index < kInline ? inline_[index] : spilled_[index - kInline];
    }

  private:
    static constexpr size_t kInline = 10;
    uint8_t inline_[kInline] = {};
    size_t size_ = 0;
    std::vector<uint8_t> spilled_;
};

// The presence rules and the value checks of specs[0..specCount) over the list, as
// ArgumentChecker::Check makes them; present, when not null, records each checked argument.
// Answers how many of the checked arguments were given.
int CheckArgumentList(std::string_view functionName, const ArgumentSpec* specs, int specCount,
                      const ValueList& args, bool allowExtra = false, ArgumentPresence* present = nullptr);

class ArgumentChecker {
  public:
    ArgumentChecker(const Value& name, const ArgumentSpec* specTable, int count)
        : functionName(name), specCount(count), specs(specTable) {}
    ~ArgumentChecker();
    ArgumentChecker(const ArgumentChecker&) = delete;
    ArgumentChecker& operator=(const ArgumentChecker&) = delete;

    // Returns how many of the checked arguments were given. Arguments beyond the table are
    // an error unless allowExtra, which leaves them unchecked and unrecorded.
    int Check(const ValueList& args, bool allowExtra = false);
    // Whether argument n (1-based) was given; false for 0 and past the recorded arguments.
    bool IsPresent(int n) const;

    Value functionName;  // "ABBREV", or "ListClass^ToXmlString" for a method
    int specCount;
    const ArgumentSpec* specs;  // the body's static table; not owned
    ArgumentPresence present;
};

// The omitted-argument text (NilValue's), for comparisons that need not read NilValue itself.
inline constexpr std::string_view kOmittedArgumentText = "->nil<-";

// An argument is given when its text is not the omitted-argument text.
inline bool IsArgumentGiven(const Value& argument) {
    return argument.view() != kOmittedArgumentText;
}

// Appends "<name> argument <n> is invalid. <reason>." and, when valueText is not null,
// "\nArgument value: <value>\n". Returns the output's characters.
const char* FormatArgumentError(std::string_view functionName, int position, const char* valueText,
                                std::string_view reason, Value& output);

// The decimal text of a signed 32-bit integer.
Value IntegerToValue(int n);

// Reads an argument the checker has accepted as a whole number into the 32-bit integer the
// bodies work in (leading blanks, a sign, digits up to the first other byte). A value outside
// that range is SYNTAX 26 naming the limit, where plain reading would overflow.
int32_t WholeNumberArgument(const Value& argument);

// Asked by the instance type (13) when the instance an argument names has gone: whether the
// current activation's OBJECTION trap is ON. The engine installs the real question; until
// then the answer is no.
extern bool (*IsObjectionTrapOn)();
