// What the bodies of the built-in methods share: their errors and notes, raised through the
// current activation so that its traps see them (argument errors, 40, come from the
// ArgumentChecker each body runs), and calling a method of another instance.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "values/value.h"

class Instance;

inline constexpr const char kRangeErrorText[] = "An attempt was made to access beyond the object's range.";
inline constexpr const char kInactiveInstanceText[] = "Instance is no longer active";

// SYNTAX with the error number and text; never returns (SYNTAX is never taken in place).
[[noreturn]] void RaiseSyntaxError(int errorNumber, const Value& text);
// SYNTAX 59 with the range text.
[[noreturn]] void RaiseRangeError();
// A method's note: OBJECTION 52 with the note as its text when the OBJECTION trap is on,
// otherwise nothing. Returns when a CALL ON trap took it (the method then goes on).
void RaiseObjectionNote(const Value& note);
// "Built-in method not available: NAME (class CLASS)": SYNTAX 43 for a name a built-in class
// registers whose body its dispatcher does not have.
[[noreturn]] void RaiseMethodNotAvailable(const Value& methodName, const Value& className);

// "An invalid instance was encountered #%u." and, with a context (a method's label), " Context: "
// and the context: the text a method gives for an element whose instance has ended. OBJECTION 52
// with that text when the trap is on.
Value& ReportInvalidInstance(Value& result, uint32_t number, const Value& context);

// The checker and note label of a method shared by several classes: the instance's class name,
// a caret and the method's name ("VECTOR^InsertAt", "MYLIST^AddStem"). It is made on every call
// and read only when something is wrong, so the usual lengths are kept in the object itself.
class MethodLabel {
  public:
    MethodLabel(const Instance& instance, std::string_view methodName);
    MethodLabel(const MethodLabel&) = delete;
    MethodLabel& operator=(const MethodLabel&) = delete;

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    const char* c_str() const { return data_; }

  private:
    char inline_[80];
    std::unique_ptr<char[]> spilled_;
    const char* data_;
    size_t size_;
};

// Invokes a method (upper-cased name) on an instance as a program's instance~name(args) would,
// from the current activation.
Value& InvokeMethodOf(Value& result, Instance& instance, const Value& upperName, ValueList& args);
