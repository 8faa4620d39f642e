// EXTERNALCLASS's INITIALIZE and PERFORM over libzavtest.so (tests/lib), which records the calls
// made into it: the order of SetCallback and Initialize, the texts and the nil value, exact export
// names, the library's search, a second INITIALIZE, and calls back into an instance, whose errors
// come back once the library has returned.
#include "system/external_class.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "classes/builtin_class.h"
#include "classes/instance.h"
#include "scratch_folder.h"
#include "system/instance_handles.h"
#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

const std::string kLibraryPath = ZAV_TEST_LIBRARY;

struct Raised {
    int condition;
    int number;
    std::string text;
};

// An instance whose methods the library calls back, of a built-in class so that the lineage
// dispatch hands it the names the class answers: it records each call, answers "NAME:count",
// and raises error 40 for REMOVEAT.
class CalledBackInstance : public Instance {
  public:
    CalledBackInstance() : Instance(&BuiltinClassObject("VECTOR")) {}
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override {
        calls.push_back(name.str());
        for (const Value& arg : args) calls.back() += " " + arg.str();
        if (name == "REMOVEAT") throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, "raised in a method");
        result = name.str() + ":" + std::to_string(args.size());
    }
    std::vector<std::string> calls;
};

class ExternalClassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log = scratch.path() + "/calls";
        ::setenv("ZAVTEST_LOG", log.c_str(), 1);
        instance = new CalledBackInstance();
        RegisterInstance(instance);
        holder = Value(instance);
    }
    void TearDown() override { ::unsetenv("ZAVTEST_LOG"); }

    // What the library recorded so far, Terminate included; then the record starts afresh.
    std::string TakeCalls() {
        std::string text;
        platform::ReadWholeFile(log.c_str(), text);
        ::unlink(log.c_str());
        return text;
    }

    Value Initialize(ExternalClassBody& body, const ValueList& args) {
        Value result("(untouched)");
        body.Initialize(result, args, instance->number);
        return result;
    }

    std::optional<Raised> PerformRaises(ExternalClassBody& body, const ValueList& args, Value& result) {
        try {
            body.Perform(result, args);
        } catch (const ExecutorException& e) {
            return Raised{e.category, e.errorNumber, e.text.str()};
        }
        return std::nullopt;
    }

    Value Perform(ExternalClassBody& body, const ValueList& args) {
        Value result;
        std::optional<Raised> raised = PerformRaises(body, args, result);
        EXPECT_FALSE(raised) << args[0].str() << ": " << (raised ? raised->text : "");
        return result;
    }

    ScratchFolder scratch;
    std::string log;
    CalledBackInstance* instance = nullptr;
    Value holder;
};

TEST_F(ExternalClassTest, ALibraryThatCannotBeLoadedIsANoteAndEveryPerformIsError52) {
    ExternalClassBody body;
    EXPECT_EQ(Initialize(body, {"no_such_lib.so"}), "Program no_such_lib.so was not found.");
    EXPECT_FALSE(body.IsLoaded());
    EXPECT_EQ(body.programName(), "no_such_lib.so");
    Value result;
    std::optional<Raised> raised = PerformRaises(body, {"echo", "a"}, result);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->condition, kConditionSyntax);
    EXPECT_EQ(raised->number, kErrorInvalidInstance);
    EXPECT_EQ(raised->text, "ExternalClassInstance^Perform note, method echo was not found");
}

TEST_F(ExternalClassTest, ANameWithoutAFolderIsNeverLookedForInTheCurrentFolder) {
    char* saved = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(kLibraryPath.substr(0, kLibraryPath.rfind('/')).c_str()), 0);
    ExternalClassBody bare;
    ExternalClassBody here;
    const Value bareAnswer = Initialize(bare, {"libzavtest.so"});
    const Value hereAnswer = Initialize(here, {"./libzavtest.so"});
    EXPECT_EQ(::chdir(saved), 0);
    std::free(saved);
    EXPECT_EQ(bareAnswer, "Program libzavtest.so was not found.");
    EXPECT_EQ(hereAnswer, "");
    EXPECT_TRUE(here.IsLoaded());
}

TEST_F(ExternalClassTest, InitializeCallsSetCallbackThenInitializeWithTheHandleAndTexts) {
    {
        ExternalClassBody body;
        EXPECT_EQ(Initialize(body, {kLibraryPath, "p1"}), "");
        const std::string handle = body.handleText().str();
        ASSERT_GE(handle.size(), 2u);
        EXPECT_EQ(handle.front(), '}');
        EXPECT_EQ(handle.back(), '{');
        EXPECT_EQ(FindInstanceByHandle(handle), instance);
        EXPECT_EQ(TakeCalls(), "SetCallback[" + handle + "](callback)\nInitialize[" + handle + "](p1,NULL)\n");
        EXPECT_EQ(Initialize(body, {kLibraryPath, "refuse", NilValue}), "refused");
        const std::string second = body.handleText().str();
        // The first library was terminated before the second INITIALIZE loaded it again.
        // A call back during Terminate reaches nothing: the handle is released before it.
        EXPECT_EQ(TakeCalls(), "Terminate[" + handle + "](callback null)\nSetCallback[" + second +
                                   "](callback)\nInitialize[" + second + "](refuse,->nil<-,NULL)\n");
        EXPECT_EQ(Initialize(body, {"no_such_lib.so"}), "Program no_such_lib.so was not found.");
        EXPECT_EQ(TakeCalls(), "Terminate[" + second + "](callback null)\n");
        EXPECT_EQ(Initialize(body, {kLibraryPath}), "");
        TakeCalls();
    }
    // The body's end terminates the library and releases the handle.
    const std::string calls = TakeCalls();
    EXPECT_EQ(calls.substr(0, 10), "Terminate[");
    EXPECT_EQ(FindInstanceByHandle(calls.substr(10, calls.find(']') - 10)), nullptr);
}

TEST_F(ExternalClassTest, PerformCallsTheExportOfExactlyThatNameWithTheTextsAfterIt) {
    ExternalClassBody body;
    ASSERT_EQ(Initialize(body, {kLibraryPath}), "");
    const std::string handle = body.handleText().str();
    TakeCalls();
    struct Case {
        ValueList args;
        std::string answer;
        std::string recorded;
    } cases[] = {
        {{"echo", "a", "b"}, "a b", "echo[" + handle + "](a,b,NULL)\n"},
        {{"echo"}, "", "echo[" + handle + "](NULL)\n"},
        {{"echo", NilValue, "b"}, "->nil<- b", "echo[" + handle + "](->nil<-,b,NULL)\n"},
        {{"nothing", "x"}, "", "nothing[" + handle + "](x,NULL)\n"},
        {{"empty"}, "", "empty[" + handle + "](NULL)\n"},
        {{"handle"}, handle, "handle[" + handle + "](NULL)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Perform(body, c.args), c.answer) << c.recorded;
        EXPECT_EQ(TakeCalls(), c.recorded);
    }
    // A name the library does not export, and the export that takes the callback's address.
    for (const char* name : {"Echo", "ECHO", "no_such_export", "SetCallback"}) {
        Value result;
        std::optional<Raised> raised = PerformRaises(body, {name, "x"}, result);
        ASSERT_TRUE(raised) << name;
        EXPECT_EQ(raised->number, kErrorInvalidInstance);
        EXPECT_EQ(raised->text, std::string("ExternalClassInstance^Perform note, method ") + name + " was not found");
    }
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(ExternalClassTest, ArgumentFaultsNameTheMethodsLabel) {
    ExternalClassBody body;
    Value result;
    try {
        body.Initialize(result, {" "}, instance->number);
        ADD_FAILURE() << "a blank library name was taken";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, kErrorIncorrectCall);
        EXPECT_EQ(e.text.str().substr(0, 55), "ExternalClassInstance^Initialize argument 1 is invalid.");
    }
    std::optional<Raised> raised = PerformRaises(body, {}, result);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->text, "Required argument #1 is missing for function ExternalClassInstance^Perform. ");
}

TEST_F(ExternalClassTest, TheLibraryCallsBackTheInstanceByItsHandle) {
    ExternalClassBody body;
    ASSERT_EQ(Initialize(body, {kLibraryPath}), "");
    EXPECT_EQ(Perform(body, {"callback", "getat", "1"}), "GETAT:1");
    EXPECT_EQ(Perform(body, {"callback", "size"}), "SIZE:0");
    EXPECT_EQ(instance->calls, (std::vector<std::string>{"GETAT 1", "SIZE"}));
    // From a thread of the library's own the call back reaches nothing.
    EXPECT_EQ(Perform(body, {"callbackfromthread", "size"}), "null");
    EXPECT_EQ(instance->calls.size(), 2u);
    // Outside a call into the library, too.
    EXPECT_EQ(platform::LibraryCallbackEntry()(body.handleText().c_str(), "size", static_cast<const char*>(nullptr)),
              nullptr);
    EXPECT_EQ(instance->calls.size(), 2u);
}

TEST_F(ExternalClassTest, AnErrorInAMethodCalledBackIsRaisedOnceTheExportHasReturned) {
    ExternalClassBody body;
    ASSERT_EQ(Initialize(body, {kLibraryPath}), "");
    const std::string handle = body.handleText().str();
    TakeCalls();
    Value result;
    std::optional<Raised> raised = PerformRaises(body, {"callback", "removeat"}, result);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->number, kErrorIncorrectCall);
    EXPECT_EQ(raised->text, "raised in a method");
    // The library ran to its end.
    EXPECT_EQ(TakeCalls(), "callback[" + handle + "](removeat,NULL)\n");
    EXPECT_EQ(Perform(body, {"callback", "size"}), "SIZE:0");
    // A name the lineage does not hold is error 54, raised the same way.
    raised = PerformRaises(body, {"callback", "nosuchmethod"}, result);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->number, kErrorInvalidMethodInvocation);
}

TEST_F(ExternalClassTest, AReleasedHandleOrOneOfAnEndedInstanceReachesNothing) {
    ExternalClassBody body;
    ASSERT_EQ(Initialize(body, {kLibraryPath}), "");
    const std::string handle = body.handleText().str();
    EXPECT_EQ(AnswerLibraryCallback(handle, "getat", {"1"}), "GETAT:1");
    body.UnloadLibrary();
    EXPECT_FALSE(body.IsLoaded());
    EXPECT_EQ(AnswerLibraryCallback(handle, "getat", {"1"}), std::nullopt);
    EXPECT_EQ(AnswerLibraryCallback("}1-1{", "getat", {}), std::nullopt);

    ASSERT_EQ(Initialize(body, {kLibraryPath}), "");
    const std::string again = body.handleText().str();
    holder.Clear();  // the instance ends; its handle stays issued until the library is unloaded
    EXPECT_EQ(AnswerLibraryCallback(again, "getat", {}), std::nullopt);
}

}  // namespace
