// Outside libraries: loading by name and path, exports by exact name, the calling protocol with
// its texts and null pointers, and the callback, which reaches zav only on the calling thread
// while a call runs and brings an error back across the library's frames. The library is
// libzavtest.so (tests/lib), which records the calls made into it.
#include "platform/library_bridge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"

namespace {

using platform::DynamicLibrary;
using platform::OutsideLibrary;

const std::string kLibraryPath = ZAV_TEST_LIBRARY;
// The library receives only this text and repeats it in its record, so one fixed handle serves
// without any instance behind it.
const std::string kHandle = "}543-21{";

std::string LibraryFolder() {
    // Everything before the last slash. The path must contain one, or the whole of it would come
    // back.
    return kLibraryPath.substr(0, kLibraryPath.rfind('/'));
}

// Runs in the test library's folder and comes back.
class InLibraryFolder {
  public:
    // getcwd with a null buffer allocates the text it returns. The member is set before the body
    // runs, so it holds the old folder and not the library's.
    InLibraryFolder() : saved_(::getcwd(nullptr, 0)) { EXPECT_EQ(::chdir(LibraryFolder().c_str()), 0); }
    ~InLibraryFolder() {
        EXPECT_EQ(::chdir(saved_), 0);
        std::free(saved_);
    }

  private:
    // Owned: it is released with free once the destructor has gone back to the folder.
    char* saved_;
};

// Holds copies, because the views handed to the handler need not last beyond the callback.
struct CallSeen {
    std::string handle;
    std::string method;
    std::vector<std::string> texts;
};

class LibraryBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(library.Load(kLibraryPath)) << library.LoadErrorText();
        // The handler is shared by the whole process and captures this fixture, so TearDown has to
        // remove it before the fixture is gone.
        platform::SetLibraryCallbackHandler(
            [this](std::string_view handle, std::string_view method, std::vector<std::string> texts)
                -> std::optional<std::string> {
                seen.push_back({std::string(handle), std::string(method), texts});
                // The function is looked up at each callback, so a test may replace it at any
                // point after SetUp.
                return answer(method, texts);
            });
    }
    void TearDown() override { platform::SetLibraryCallbackHandler(nullptr); }

    // Asks the library for its own record. This request is not recorded, so reading the record
    // does not change it.
    std::string Calls() { return library.Call("calls", kHandle, {}).value_or("(no calls export)"); }

    OutsideLibrary library;
    std::vector<CallSeen> seen;
    std::function<std::optional<std::string>(std::string_view, const std::vector<std::string>&)> answer =
        [](std::string_view, const std::vector<std::string>&) { return std::optional<std::string>("ok"); };
};

TEST(DynamicLibraryTest, ANameWithoutAFolderIsSearchedByTheLoaderNeverInTheCurrentFolder) {
    const char* searchPath = std::getenv("LD_LIBRARY_PATH");
    // The added colons turn an empty entry at either end into "::" as well: "/a:" becomes ":/a::".
    // An unset variable becomes ":x:" and passes.
    std::string entries = std::string(":") + (searchPath ? searchPath : "x") + ":";
    ASSERT_EQ(entries.find("::"), std::string::npos) << "an empty LD_LIBRARY_PATH entry names the current folder";
    InLibraryFolder here;
    DynamicLibrary library;
    // The file does lie in the current folder, so this failure shows that a bare name is not
    // looked up there.
    EXPECT_FALSE(library.Open("libzavtest.so"));
    EXPECT_FALSE(library.ErrorText().empty());
    EXPECT_EQ(library.Find("echo"), nullptr);
    ASSERT_TRUE(library.Open("./libzavtest.so")) << library.ErrorText();
    EXPECT_NE(library.Find("echo"), nullptr);
    ASSERT_TRUE(library.Open("libm.so.6")) << library.ErrorText();
    EXPECT_NE(library.Find("cos"), nullptr);
    // The maths library was open until now. A failed Open leaves nothing open and does not fall
    // back to the earlier one.
    EXPECT_FALSE(library.Open("no_such_lib.so"));
    EXPECT_FALSE(library.IsOpen());
    // The 17 characters are the 15 of the path, a NUL and an x. Cut at the NUL, the name would
    // open the real library, so it has to be refused whole.
    EXPECT_FALSE(library.Open(std::string("./libzavtest.so\0x", 17)));
}

TEST(DynamicLibraryTest, ExportsAreFoundByTheirExactName) {
    DynamicLibrary library;
    ASSERT_TRUE(library.Open(kLibraryPath)) << library.ErrorText();
    struct Case {
        std::string name;
        bool found;
    } cases[] = {
        {"echo", true},  {"Echo", false}, {"ECHO", false},
        {"Initialize", true}, {"initialize", false}, {"", false},
        {std::string("echo\0x", 6), false},
    };
    // The last name is "echo" followed by a NUL and an x; cut at the NUL it would match a real
    // export.
    for (const Case& c : cases) EXPECT_EQ(library.Find(c.name) != nullptr, c.found) << c.name;
}

TEST_F(LibraryBridgeTest, SetCallbackComesBeforeInitializeAndEachGetsItsTexts) {
    EXPECT_TRUE(library.SetCallback(kHandle));
    EXPECT_EQ(library.Call("Initialize", kHandle, {"p1"}), "");
    EXPECT_EQ(library.Call("Initialize", kHandle, {"refuse", "x"}), "refused");
    EXPECT_TRUE(library.Terminate(kHandle));
    // The list of texts ends with a null pointer, recorded as NULL. The last line shows that a
    // callback made during Terminate still gets its answer.
    EXPECT_EQ(Calls(),
              "SetCallback[}543-21{](callback)\n"
              "Initialize[}543-21{](p1,NULL)\n"
              "Initialize[}543-21{](refuse,x,NULL)\n"
              "Terminate[}543-21{](callback answered)\n");
}

TEST_F(LibraryBridgeTest, ExportsTakeTheHandleAndTextsAndAnswerATextOrNull) {
    // Texts cross as C strings, so one with a NUL inside arrives cut: "a\0b" becomes a, and echo
    // joins a, the empty text and ->nil<- with blanks. The answer tells two cases apart: an empty
    // text from an export that ran, and no value when the export does not exist, which also adds
    // nothing to the record.
    struct Case {
        std::string exportName;
        std::vector<std::string> texts;
        std::optional<std::string> answer;
        std::string recorded;
    } cases[] = {
        {"echo", {"a", "b"}, "a b", "echo[}543-21{](a,b,NULL)\n"},
        {"echo", {}, "", "echo[}543-21{](NULL)\n"},
        {"echo", {std::string("a\0b", 3), "", "->nil<-"}, "a  ->nil<-", "echo[}543-21{](a,,->nil<-,NULL)\n"},
        {"nothing", {"x"}, "", "nothing[}543-21{](x,NULL)\n"},
        {"empty", {}, "", "empty[}543-21{](NULL)\n"},
        {"handle", {}, kHandle, "handle[}543-21{](NULL)\n"},
        {"Echo", {"a"}, std::nullopt, ""},
        {"no_such_export", {}, std::nullopt, ""},
    };
    std::string record;
    for (const Case& c : cases) {
        EXPECT_EQ(library.Call(c.exportName, kHandle, c.texts), c.answer) << c.exportName;
        // The library keeps its record across calls, so the expected text grows with each case.
        record += c.recorded;
        EXPECT_EQ(Calls(), record) << c.exportName;
    }
}

TEST_F(LibraryBridgeTest, ALibraryWithoutTheFixedExportsOrNoLibraryIsLeftAlone) {
    OutsideLibrary plain;
    EXPECT_EQ(plain.Call("echo", kHandle, {}), std::nullopt);
    EXPECT_FALSE(plain.SetCallback(kHandle));
    EXPECT_FALSE(plain.Terminate(kHandle));
    // This library loads but has none of the fixed exports, so the same answers now come from
    // missing exports and not from a missing library.
    ASSERT_TRUE(plain.Load("libm.so.6"));
    EXPECT_FALSE(plain.SetCallback(kHandle));
    EXPECT_EQ(plain.Call("Initialize", kHandle, {}), std::nullopt);
    EXPECT_FALSE(plain.Terminate(kHandle));
    plain.Unload();
    EXPECT_FALSE(plain.IsLoaded());
}

TEST_F(LibraryBridgeTest, TheCallbackHandsTheMethodAndTextsToZavAndItsAnswerBack) {
    ASSERT_TRUE(library.SetCallback(kHandle));
    answer = [](std::string_view method, const std::vector<std::string>& texts) -> std::optional<std::string> {
        if (method == "null") return std::nullopt;
        if (method == "nul") return std::string("ab\0cd", 5);
        return std::string(method) + ":" + std::to_string(texts.size());
    };
    // The first text names the method and the rest become its arguments, so two are counted here.
    EXPECT_EQ(library.Call("callback", kHandle, {"getat", "1", "x"}), "getat:2");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].handle, kHandle);
    EXPECT_EQ(seen[0].method, "getat");
    EXPECT_EQ(seen[0].texts, (std::vector<std::string>{"1", "x"}));
    EXPECT_EQ(library.Call("callback", kHandle, {"size"}), "size:0");
    // No value reaches the library as a null pointer, and what it hands back arrives as the empty
    // text.
    EXPECT_EQ(library.Call("callback", kHandle, {"null"}), "");
    // The answer crosses as a C string too and ends at its NUL.
    EXPECT_EQ(library.Call("callback", kHandle, {"nul"}), "ab");
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LibraryBridgeTest, TheCallbackAnswersNullOutsideACallAndFromAnotherThread) {
    ASSERT_TRUE(library.SetCallback(kHandle));
    platform::LibraryCallback entry = platform::LibraryCallbackEntry();
    // No Call is running, so the entry answers null without reaching the handler. The cast gives
    // the end marker the pointer type of the texts.
    EXPECT_EQ(entry(kHandle.c_str(), "size", static_cast<const char*>(nullptr)), nullptr);
    // Here a call is running, but the callback comes from another thread and is turned away as
    // well.
    EXPECT_EQ(library.Call("callbackfromthread", kHandle, {"size"}), "null");
    EXPECT_TRUE(seen.empty());
    // The two refusals leave nothing behind: an ordinary callback works, and it is the only one
    // the handler saw.
    EXPECT_EQ(library.Call("callback", kHandle, {"size"}), "ok");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(LibraryBridgeTest, AnErrorInTheCallbackIsThrownOnceTheLibraryHasReturned) {
    ASSERT_TRUE(library.SetCallback(kHandle));
    // The exception starts beneath the library's frames and must not unwind through them. It is
    // held back until the library returns, and Call then throws it with its type and text intact.
    answer = [](std::string_view method, const std::vector<std::string>&) -> std::optional<std::string> {
        if (method == "fail") throw std::runtime_error("raised in a method");
        return "fine";
    };
    try {
        library.Call("callback", kHandle, {"fail"});
        ADD_FAILURE() << "no error came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "raised in a method");
    }
    // The library ran to its end: its record is complete, and the next call is an ordinary one.
    EXPECT_NE(Calls().find("callback[}543-21{](fail,NULL)\n"), std::string::npos);
    EXPECT_EQ(library.Call("callback", kHandle, {"again"}), "fine");
}

TEST_F(LibraryBridgeTest, AMethodRunByTheCallbackCanCallALibraryAgain) {
    ASSERT_TRUE(library.SetCallback(kHandle));
    // Replying to "outer" makes a second Call while the first is still running, so the bridge must
    // return to the outer call's state once the inner one ends.
    answer = [this](std::string_view method, const std::vector<std::string>&) -> std::optional<std::string> {
        if (method == "inner") return "deep";
        return "got " + library.Call("callback", kHandle, {"inner"}).value_or("?");
    };
    // The inner callback answers "deep", and the outer one puts "got " before it. The handler is
    // reached twice, once per level.
    EXPECT_EQ(library.Call("callback", kHandle, {"outer"}), "got deep");
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
