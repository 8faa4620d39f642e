/*
 * Serves the methods of three stream classes from tables that pair an upper-case name with a small
 * body. A call looks the name up in the table of the instance's class, checks the arguments under
 * the row's label and runs the body on the stream the instance owns. A row without a body is
 * answered with the instance itself, and a name without a row goes on to the general dispatch.
 */
#include "system/console_class.h"

#include "builtins/console_stream.h"
#include "classes/builtin_dispatch.h"
#include "system/instance_default_stream.h"
#include "system/method_rows.h"

namespace {

const ArgumentSpec kCountSpecs[] = {{1, kArgNonNegativeWholeNumber, kOptional}};
const ArgumentSpec kTextSpecs[] = {{1, kArgAny, kRequired}};

Value HasInput(StreamBase& stream, const ValueList&) {
    return stream.Chars();
}

Value ReadCharacters(StreamBase& stream, const ValueList& args) {
    // The count stays 1 when the argument is missing, omitted or empty; "5" asks for five
    // characters and "0" is passed on as 0. The list is tested first because args[0] exists only
    // when it is not empty.
    int count = 1;
    if (!args.empty() && IsArgumentGiven(args[0]) && !args[0].empty()) count = WholeNumberArgument(args[0]);
    return stream.CharIn(-1, count);
}

// The streams of these classes answer the empty text at the end of input, never the
// omitted-argument text, so whatever line comes is the line.
Value ReadLine(StreamBase& stream, const ValueList&) {
    return stream.LineIn(-1, 1);
}

Value WriteCharacters(StreamBase& stream, const ValueList& args) {
    // Indexing without a test relies on the check that InvokeStreamClassMethod makes first:
    // kTextSpecs requires this argument.
    return stream.CharOut(args[0], -1);
}

// One line per argument: an omitted one is an empty line, as no argument at all is.
Value WriteLines(StreamBase& stream, const ValueList& args) {
    if (args.empty()) {
        stream.LineOut(EmptyValue, -1);
    } else {
        // The arguments "a", omitted, "b" write three lines, the second of them empty.
        for (const Value& line : args) stream.LineOut(IsArgumentGiven(line) ? line : EmptyValue, -1);
    }
    // What LineOut answers is dropped, so the result is "0" however the writing went.
    return Value("0");
}

constexpr StreamClassMethod kEmitRow = {"EMIT", nullptr, nullptr, 0, nullptr};

// PRINTLN and WRITELINE carry no label, so no check limits how many lines one call may write.
// READLN shares the body and label of READLINE, so its argument errors name ReadLine.
const StreamClassMethod kConsoleMethods[] = {
    kEmitRow,
    {"HASINPUT", "ConsoleClassInstance^HasInput", nullptr, 0, &HasInput},
    {"PRINTLN", nullptr, nullptr, 0, &WriteLines},
    {"READCHARACTERS", "ConsoleClassInstance^ReadCharacters", kCountSpecs, 1, &ReadCharacters},
    {"READLINE", "ConsoleClassInstance^ReadLine", nullptr, 0, &ReadLine},
    {"READLN", "ConsoleClassInstance^ReadLine", nullptr, 0, &ReadLine},
    {"WRITECHARACTERS", "ConsoleClassInstance^WriteCharacters", kTextSpecs, 1, &WriteCharacters},
    {"WRITELINE", nullptr, nullptr, 0, &WriteLines},
};

const StreamClassMethod kInstreamMethods[] = {
    {"HASINPUT", "InstreamClassInstance^HasInput", nullptr, 0, &HasInput},
    {"READCHARACTERS", "InstreamClassInstance^ReadCharacters", kCountSpecs, 1, &ReadCharacters},
    {"READLINE", "InstreamClassInstance^ReadLine", nullptr, 0, &ReadLine},
    {"READLN", "InstreamClassInstance^ReadLine", nullptr, 0, &ReadLine},
};

const StreamClassMethod kOutstreamMethods[] = {
    kEmitRow,
    {"PRINTLN", nullptr, nullptr, 0, &WriteLines},
    {"WRITECHARACTERS", "OutstreamClassInstance^WriteCharacters", kTextSpecs, 1, &WriteCharacters},
    {"WRITELINE", nullptr, nullptr, 0, &WriteLines},
};

}  // namespace

std::span<const StreamClassMethod> StreamClassMethods(StandardStreamClass streamClass) {
    switch (streamClass) {
        case StandardStreamClass::kConsole:
            return kConsoleMethods;
        case StandardStreamClass::kInstream:
            return kInstreamMethods;
        case StandardStreamClass::kOutstream:
            // Leads to the return after the switch, which gives every path an answer.
            break;
    }
    return kOutstreamMethods;
}

const StreamClassMethod* FindStreamClassMethod(StandardStreamClass streamClass, std::string_view upperName) {
    return FindMethodRow(StreamClassMethods(streamClass), upperName);
}

bool InvokeStreamClassMethod(const StreamClassMethod& method, StreamBase& stream, Value& result,
                             const ValueList& args) {
    // Leaves before any check and with result untouched, so EMIT accepts whatever arguments it is
    // given.
    if (method.body == nullptr) return false;
    if (method.checkerName != nullptr) {
        ArgumentChecker checker(Value(method.checkerName), method.specs, method.specCount);
        checker.Check(args);
    }
    result = method.body(stream, args);
    return true;
}

std::unique_ptr<StreamBase> NewStreamOfClass(StandardStreamClass streamClass) {
    if (streamClass == StandardStreamClass::kConsole) return std::make_unique<ConsoleStream>();
    // INSTREAM and OUTSTREAM get the same kind of stream; only their method tables keep reading
    // and writing apart.
    return std::make_unique<InstanceDefaultStream>();
}

StandardStreamClassInstance::StandardStreamClassInstance(ClassDefinition* classObject,
                                                         StandardStreamClass streamClass)
    : Instance(classObject), streamClass_(streamClass), stream_(NewStreamOfClass(streamClass)) {}

StandardStreamClassInstance::~StandardStreamClassInstance() = default;

void StandardStreamClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const StreamClassMethod* method = FindStreamClassMethod(streamClass_, name.view());
    if (method == nullptr) {
        DispatchUnhandledName(*this, result, name, args);
        return;
    }
    if (!InvokeStreamClassMethod(*method, *stream_, result, args)) result = Value(*this);
}
