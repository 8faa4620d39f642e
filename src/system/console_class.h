// The methods of CONSOLE, INSTREAM and OUTSTREAM as tables for their dispatchers. Every instance
// owns a stream of its own (a console stream, or a default stream with its own input cursor),
// apart from the process-wide streams that SAY, PULL and the stream functions use; each method
// checks its arguments and hands the work to one operation of that stream.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "builtins/streams.h"
#include "classes/instance.h"
#include "values/arguments.h"
#include "values/value.h"

enum class StandardStreamClass { kConsole, kInstream, kOutstream };

struct StreamClassMethod {
    const char* name;         // upper case, as the dispatcher looks it up
    const char* checkerName;  // the label of its argument errors; null: no check
    const ArgumentSpec* specs;
    int specCount;
    // Null for EMIT, which writes nothing and answers the instance itself.
    Value (*body)(StreamBase& stream, const ValueList& args);
};

// The class's rows: exactly the names its method-name table registers.
std::span<const StreamClassMethod> StreamClassMethods(StandardStreamClass streamClass);
// The row of an upper-cased name, or null (the dispatcher then answers "").
const StreamClassMethod* FindStreamClassMethod(StandardStreamClass streamClass, std::string_view upperName);
// The argument check under the row's label (SYNTAX 40; a row without arguments refuses any),
// then the body on the instance's stream. False for EMIT: the caller answers its instance.
bool InvokeStreamClassMethod(const StreamClassMethod& method, StreamBase& stream, Value& result,
                             const ValueList& args);

// The stream an instance of the class owns.
std::unique_ptr<StreamBase> NewStreamOfClass(StandardStreamClass streamClass);

// An instance of CONSOLE, INSTREAM or OUTSTREAM, or of a class that extends one: the stream of
// its own, built with it, and the methods of its built-in class.
class StandardStreamClassInstance : public Instance {
  public:
    StandardStreamClassInstance(ClassDefinition* classObject, StandardStreamClass streamClass);
    ~StandardStreamClassInstance() override;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

  private:
    StandardStreamClass streamClass_;
    std::unique_ptr<StreamBase> stream_;
};

// The type of each class: the stream class fixed, so that the factory builds it from the class
// object alone.
template <StandardStreamClass kStreamClass>
class StandardStreamInstanceOf : public StandardStreamClassInstance {
  public:
    explicit StandardStreamInstanceOf(ClassDefinition* classObject)
        : StandardStreamClassInstance(classObject, kStreamClass) {}
};

using ConsoleClassInstance = StandardStreamInstanceOf<StandardStreamClass::kConsole>;
using InstreamClassInstance = StandardStreamInstanceOf<StandardStreamClass::kInstream>;
using OutstreamClassInstance = StandardStreamInstanceOf<StandardStreamClass::kOutstream>;
