/*
 * Drives the standard stream classes by looking methods up by name, invoking them on a stream, and
 * comparing both the answer and the text that reached the fake streams. Redirect writes the input
 * to a scratch file and installs a default stream over it; every fixture test does this, directly
 * or through Typed, before it makes its streams. That default stream is global, so TearDown
 * removes it after each test. Most tests go through the method table with Call, one goes through
 * InvokeMethod on whole instances, and the last looks at the tables alone.
 */
#include "system/console_class.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builtins/default_stream.h"
#include "builtins/stream_table.h"
#include "scratch_folder.h"
#include "stream_test_support.h"
#include "values/exception.h"

namespace {

// A null pointer in the list becomes NilValue, the way these tests write an omitted argument, so
// it stays distinct from an empty string.
ValueList Args(std::initializer_list<const char*> texts) {
    ValueList list;
    for (const char* text : texts) list.push_back(text != nullptr ? Value(text) : NilValue);
    return list;
}

class StandardStreamClassTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the global stream is gone
        // before the io it was built on.
        InstallDefaultStream(nullptr);
        // The prompt flag is global as well; set back here, it lets a later test count on seeing
        // the prompt however many reads came before.
        ConsoleInputPromptPending = true;
    }
    // Calling this again replaces the input, but io stays the same object, so output gathered
    // earlier in the test is still there.
    void Redirect(const std::string& input) {
        const std::string file = scratch.Write("stdin", input);
        InstallDefaultStream(std::make_unique<DefaultStream>(io, file.c_str()));
    }
    // Nothing sets inputTerminal back to false within a test, so a part that needs redirected
    // input has to come before this call. The empty file only serves to build the stream; the text
    // comes from io.Type.
    void Typed() {
        io.inputTerminal = true;
        Redirect("");
    }

    // The method's answer; "(the instance)" for EMIT.
    std::string Call(StandardStreamClass streamClass, StreamBase& stream, const char* name, const ValueList& args) {
        // Three outcomes stay apart: a name not in the class's table, a method that leaves a value
        // in result, and a false return, which means the answer is the instance itself and result
        // is not to be read.
        const StreamClassMethod* method = FindStreamClassMethod(streamClass, name);
        if (method == nullptr) return "(no such method)";
        Value result;
        if (!InvokeStreamClassMethod(*method, stream, result, args)) return "(the instance)";
        return result.str();
    }

    ScratchFolder scratch;
    FakeStandardStreams io;
};

// Three readers share one input, and each must start at "x". If they shared a cursor, the second
// instance and PULL would find the input already used up by the first.
TEST_F(StandardStreamClassTest, EveryInstreamReadsRedirectedInputWithACursorOfItsOwn) {
    Redirect("x\ny\n");
    auto first = NewStreamOfClass(StandardStreamClass::kInstream);
    auto second = NewStreamOfClass(StandardStreamClass::kInstream);
    std::vector<std::string> read;
    for (int i = 0; i < 3; ++i) read.push_back(Call(StandardStreamClass::kInstream, *first, "READLINE", {}));
    // The third read is past the end and answers an empty string rather than raising an error.
    EXPECT_EQ(read, (std::vector<std::string>{"x", "y", ""}));
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *second, "READLN", {}), "x");
    // PULL reads the process's input where it stands, untouched by the instances.
    EXPECT_EQ(ReadDefaultInputLine().str(), "x");
    // The second instance has taken "x" and its line end, so "y\n" remains: two characters, the
    // line end included.
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *second, "HASINPUT", {}), "2");
    // With no count one character is read, which leaves the line end behind.
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *second, "READCHARACTERS", {}), "y");
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *first, "HASINPUT", {}), "0");
}

// Both kinds of input are tried because a reader that recognised a missing value by its text would
// drop this line or stop at it.
TEST_F(StandardStreamClassTest, ALineThatReadsLikeTheOmittedArgumentIsALine) {
    Redirect("->nil<-\nz\n");
    auto redirected = NewStreamOfClass(StandardStreamClass::kInstream);
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *redirected, "READLINE", {}), "->nil<-");
    EXPECT_EQ(Call(StandardStreamClass::kInstream, *redirected, "READLINE", {}), "z");

    Typed();
    io.Type("->nil<-\nlast\n");
    // The typed end is what makes the third read below answer an empty string.
    io.TypeEnd();
    auto typed = NewStreamOfClass(StandardStreamClass::kInstream);
    std::vector<std::string> read;
    for (int i = 0; i < 3; ++i) read.push_back(Call(StandardStreamClass::kInstream, *typed, "READLINE", {}));
    EXPECT_EQ(read, (std::vector<std::string>{"->nil<-", "last", ""}));
    // Three reads give one prompt, and it goes to the error stream, so it can't mix with the
    // program's output.
    EXPECT_EQ(io.errors, "Reading console input (Press Ctrl-D to quit):\n");
}

TEST_F(StandardStreamClassTest, ReadCharactersReadsOneOrTheCountGiven) {
    struct Case {
        ValueList args;
        const char* read;
    } cases[] = {
        {{}, "a"},
        {Args({"3"}), "abc"},
        {Args({"0"}), ""},
        {Args({nullptr}), "a"},
    };
    for (const Case& c : cases) {
        // Fresh input for each case, so each one starts at "a" whatever the case before it
        // consumed.
        Redirect("abcdef");
        auto stream = NewStreamOfClass(StandardStreamClass::kInstream);
        EXPECT_EQ(Call(StandardStreamClass::kInstream, *stream, "READCHARACTERS", c.args), c.read);
    }
}

// The same method must report under the class it was called through, and an alias under the full
// name: READLN is expected to complain as ReadLine. The rows cover surplus arguments, a missing
// one, a negative count and a count that is no number.
TEST_F(StandardStreamClassTest, ArgumentsAreCheckedUnderTheClassAndMethodName) {
    Redirect("abc");
    struct Case {
        StandardStreamClass streamClass;
        const char* method;
        ValueList args;
        const char* label;
    } cases[] = {
        {StandardStreamClass::kInstream, "HASINPUT", Args({"1"}), "InstreamClassInstance^HasInput"},
        {StandardStreamClass::kConsole, "HASINPUT", Args({"1"}), "ConsoleClassInstance^HasInput"},
        {StandardStreamClass::kInstream, "READCHARACTERS", Args({"-1"}), "InstreamClassInstance^ReadCharacters"},
        {StandardStreamClass::kConsole, "READCHARACTERS", Args({"x"}), "ConsoleClassInstance^ReadCharacters"},
        {StandardStreamClass::kInstream, "READLN", Args({"1"}), "InstreamClassInstance^ReadLine"},
        {StandardStreamClass::kConsole, "READLINE", Args({"1"}), "ConsoleClassInstance^ReadLine"},
        {StandardStreamClass::kOutstream, "WRITECHARACTERS", {}, "OutstreamClassInstance^WriteCharacters"},
        {StandardStreamClass::kConsole, "WRITECHARACTERS", Args({"a", "b"}),
         "ConsoleClassInstance^WriteCharacters"},
    };
    for (const Case& c : cases) {
        auto stream = NewStreamOfClass(c.streamClass);
        try {
            Call(c.streamClass, *stream, c.method, c.args);
            // Without this a call that accepts its bad arguments would pass unnoticed, since the
            // checks sit in the handler.
            ADD_FAILURE() << "taken: " << c.label;
        } catch (const ExecutorException& error) {
            EXPECT_EQ(error.category, kConditionSyntax);
            EXPECT_EQ(error.errorNumber, 40);
            // Only the label is searched for, so the rest of the message may change without
            // breaking the test.
            EXPECT_NE(error.text.str().find(c.label), std::string::npos) << error.text.str();
        }
    }
}

// No arguments still make one empty line, and an omitted one in the middle keeps its place: "a",
// nil, "c" gives "a\n\nc\n". WRITECHARACTERS adds no line end.
TEST_F(StandardStreamClassTest, WriteLineWritesOneLinePerArgumentAndAnswersZero) {
    struct Case {
        const char* method;
        ValueList args;
        const char* written;
    } cases[] = {
        {"WRITELINE", {}, "\n"},
        {"WRITELINE", Args({"a", "b", "c"}), "a\nb\nc\n"},
        {"PRINTLN", Args({"a", nullptr, "c"}), "a\n\nc\n"},
        {"WRITECHARACTERS", Args({"no end"}), "no end"},
    };
    for (const Case& c : cases) {
        Redirect("");
        // Output piles up in io across streams, so it is emptied to compare this case alone.
        io.output.clear();
        auto stream = NewStreamOfClass(StandardStreamClass::kOutstream);
        EXPECT_EQ(Call(StandardStreamClass::kOutstream, *stream, c.method, c.args), "0");
        EXPECT_EQ(io.output, c.written) << c.method;
    }
}

TEST_F(StandardStreamClassTest, EmitWritesNothingAndAnswersTheInstance) {
    Redirect("");
    auto stream = NewStreamOfClass(StandardStreamClass::kOutstream);
    EXPECT_EQ(Call(StandardStreamClass::kOutstream, *stream, "EMIT", Args({"ignored"})), "(the instance)");
    EXPECT_EQ(io.output, "");
}

TEST_F(StandardStreamClassTest, AnInstanceAnswersThroughItsOwnStreamAndEmitAnswersTheInstance) {
    Redirect("in\n");
    StandardStreamClassInstance instream(nullptr, StandardStreamClass::kInstream);
    StandardStreamClassInstance outstream(nullptr, StandardStreamClass::kOutstream);
    ValueList none;
    ValueList lines = Args({"a", "b"});
    Value result;
    instream.InvokeMethod(result, Value("READLINE"), none);
    EXPECT_EQ(result.str(), "in");
    outstream.InvokeMethod(result, Value("WRITELINE"), lines);
    EXPECT_EQ(result.str(), "0");
    EXPECT_EQ(io.output, "a\nb\n");
    outstream.InvokeMethod(result, Value("EMIT"), none);
    // EMIT has no value of its own, so the result must refer to the very object that was called,
    // checked by its number.
    EXPECT_EQ(result.instanceId, outstream.number);
    // A name of another class goes to the lineage dispatch, which finds it nowhere.
    try {
        outstream.InvokeMethod(result, Value("READLINE"), none);
        ADD_FAILURE() << "OUTSTREAM answered READLINE";
    } catch (const ExecutorException& error) {
        EXPECT_EQ(error.errorNumber, 54);
    }
}

// Names are compared in order, so the tables must stay sorted as listed, and a new method has to
// be added here too. The console's list is the union of the other two.
TEST(StandardStreamClassMethods, EachClassHasExactlyItsOwnNames) {
    struct Case {
        StandardStreamClass streamClass;
        std::vector<std::string> names;
    } cases[] = {
        {StandardStreamClass::kConsole,
         {"EMIT", "HASINPUT", "PRINTLN", "READCHARACTERS", "READLINE", "READLN", "WRITECHARACTERS", "WRITELINE"}},
        {StandardStreamClass::kInstream, {"HASINPUT", "READCHARACTERS", "READLINE", "READLN"}},
        {StandardStreamClass::kOutstream, {"EMIT", "PRINTLN", "WRITECHARACTERS", "WRITELINE"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const StreamClassMethod& method : StreamClassMethods(c.streamClass)) names.push_back(method.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(FindStreamClassMethod(c.streamClass, "TOSTRING"), nullptr);
    }
}

}  // namespace
