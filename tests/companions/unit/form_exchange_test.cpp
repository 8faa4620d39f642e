/*
 * Checks the text formats in which a form and a script exchange values, and their way through the
 * registry. A form is a list of slots, each with a shown flag, an input flag and a text. Shown
 * inputs are joined with TABs into the request, and the parts of a response go back into the shown
 * outputs, while hidden slots take no part in either. The registry tests write and read those
 * values in a store of their own, chosen through an environment variable.
 */
#include "formassist/form_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formassist/form_fields.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "scratch_folder.h"

namespace {

using companions::FormSlot;

// Shown input, shown output, hidden input.
FormSlot In(const char* text) {
    return {true, true, text};
}
FormSlot Out(const char* text) {
    return {true, false, text};
}
FormSlot HiddenIn(const char* text) {
    return {false, true, text};
}

// The cases with a first item starting with I, in either case, are inputs; the others, even one
// with an empty kind, are outputs. Items left out come back as empty texts.
TEST(FieldLines, KindCaptionDefaultAndTip) {
    struct Case {
        const char* line;
        bool input;
        const char* caption;
        const char* text;
        const char* tip;
    };
    const Case cases[] = {
        {"I", true, "", "", ""},
        {"i,Name,Ada,Your name", true, "Name", "Ada", "Your name"},
        {"O,Result", false, "Result", "", ""},
        {",Caption,x", false, "Caption", "x", ""},
        {"Input,\"a, b\",\"1,5\",", true, "a, b", "1,5", ""},
        {"x,,hidden default", false, "", "hidden default", ""},
    };
    for (const Case& c : cases) {
        const companions::FieldLine field = companions::ParseFieldLine(c.line);
        EXPECT_EQ(field.input, c.input) << c.line;
        EXPECT_EQ(field.caption, c.caption) << c.line;
        EXPECT_EQ(field.text, c.text) << c.line;
        EXPECT_EQ(field.tip, c.tip) << c.line;
    }
}

// An empty output does not block OK, and a form without slots allows it.
TEST(OkRule, AnEmptyShownInputBlocksOk) {
    struct Case {
        std::vector<FormSlot> slots;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{In("a"), Out("")}, true},
        {{In(""), Out("x")}, false},
        {{In("a"), In("")}, false},
        // A hidden input cannot be filled in, so it cannot block OK.
        {{HiddenIn(""), In("a")}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(companions::OkAllowed(cases[i].slots), cases[i].allowed) << "case " << i;
}

// The TAB ends a value rather than separating two, so an empty last input still shows: "A" and ""
// give "A", TAB, TAB. Without any shown input the request is a single TAB, not an empty text.
TEST(RequestValue, ATabAfterEveryShownInput) {
    struct Case {
        std::vector<FormSlot> slots;
        std::string request;
    };
    const std::vector<Case> cases = {
        {{In("A"), In("B")}, "A\tB\t"},
        {{}, "\t"},
        {{Out("x"), HiddenIn("h")}, "\t"},
        {{In("A"), Out("x"), HiddenIn("h"), In("")}, "A\t\t"},
        // A TAB would split the value: it goes as a blank.
        {{In("a\tb"), In("c")}, "a b\tc\t"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(companions::EncodeRequest(cases[i].slots), cases[i].request) << "case " << i;
}

// Reduces the slots to their texts, so that one comparison also proves that the slots not meant to
// change kept theirs.
std::vector<std::string> Texts(const std::vector<FormSlot>& slots) {
    std::vector<std::string> texts;
    for (const FormSlot& slot : slots) texts.push_back(slot.text);
    return texts;
}

// An empty request leaves the defaults alone; any other replaces the text of every shown input.
// The part after a final TAB counts as present but empty: "1" and a TAB give "1" and "", and only
// the third input gets the underscore. Surplus parts are ignored.
TEST(RequestValue, MissingPartsFillInputsWithAnUnderscore) {
    struct Case {
        const char* request;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"1\t2\t", {"1", "out", "hidden", "2", ""}},
        {"1\t", {"1", "out", "hidden", "", "_"}},
        {"1", {"1", "out", "hidden", "_", "_"}},
        {"", {"d1", "out", "hidden", "d2", "d3"}},
        {"1\t2\t3\t4", {"1", "out", "hidden", "2", "3"}},
    };
    for (const Case& c : cases) {
        std::vector<FormSlot> slots = {In("d1"), Out("out"), HiddenIn("hidden"), In("d2"), In("d3")};
        companions::DecodeRequest(c.request, slots);
        EXPECT_EQ(Texts(slots), c.texts) << '[' << c.request << ']';
    }
}

// Unlike a request, a response that runs short leaves the remaining outputs as they were. An empty
// part is still a part: a leading TAB clears the first output and passes y to the second.
TEST(ResponseValue, PartsFillShownOutputsWhileTheyLast) {
    struct Case {
        const char* response;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"x\ty", {"in", "x", "old hidden", "y"}},
        {"x", {"in", "x", "old hidden", "old"}},
        {"x\ty\tz", {"in", "x", "old hidden", "y"}},
        {"", {"in", "old", "old hidden", "old"}},
        {"\ty", {"in", "", "old hidden", "y"}},
    };
    for (const Case& c : cases) {
        std::vector<FormSlot> slots = {In("in"), Out("old"), FormSlot{false, false, "old hidden"}, Out("old")};
        companions::DecodeResponse(c.response, slots);
        EXPECT_EQ(Texts(slots), c.texts) << '[' << c.response << ']';
    }
}

// The same rule as for titles: the prefix needs a blank after it, so "get" alone stays.
TEST(Descriptions, ALeadingGetIsNotShown) {
    EXPECT_EQ(companions::WithoutGetPrefix("GET your name"), "your name");
    EXPECT_EQ(companions::WithoutGetPrefix("Getaway"), "Getaway");
    EXPECT_EQ(companions::WithoutGetPrefix("get"), "get");
}

// Points the registry at a file in the fixture's scratch folder, so a test starts without a store
// and leaves the machine's own one alone.
class RegistryExchange : public ::testing::Test {
  protected:
    // Only the path is set here. No file is made, which AReadMakesNothing relies on.
    void SetUp() override {
        store_ = folder_.path() + "/registry.sqlite";
        platform::SetEnvironmentVariable("ZAV_REGISTRY", store_);
    }
    // The variable belongs to the whole process, so it has to go before other tests run.
    void TearDown() override { platform::UnsetEnvironmentVariable("ZAV_REGISTRY"); }

    ScratchFolder folder_;
    std::string store_;
};

// An empty registry key in the definition selects the built-in default; otherwise the form name is
// appended to the given key.
TEST_F(RegistryExchange, TheFormsKeyLiesBelowTheDefinitionsKey) {
    EXPECT_EQ(companions::FormKeyPath("", "loan"), "Software\\Tarnwick Software\\Q9\\loan");
    EXPECT_EQ(companions::FormKeyPath("Software\\Mine", "loan"), "Software\\Mine\\loan");
}

TEST_F(RegistryExchange, ValuesComeBackByteForByte) {
    const std::string key = companions::FormKeyPath("", "loan");
    companions::WriteFormValue(key, companions::kRequestValue, "A\tB\t");
    EXPECT_EQ(companions::ReadFormValue(key, companions::kRequestValue), "A\tB\t");
    // What a script writes, without any terminating NUL, is read whole: "42" stays "42".
    {
        // The inner block ends the life of the key and the store before the value is read back
        // through a store opened separately.
        platform::RegistryStore store(store_, true);
        platform::RegistryKey written(store, platform::RegistryRoot::LocalMachine, key, true);
        platform::RegistryStringVariable("Response", "42").Write(written);
    }
    EXPECT_EQ(companions::ReadFormValue(key, companions::kResponseValue), "42");
    // Keys and value names match without regard to case, as zav's VALUE sees them.
    EXPECT_EQ(companions::ReadFormValue("SOFTWARE\\tarnwick software\\q9\\LOAN", "response"), "42");
}

// Covers both ways a value can be absent: first there is no store at all, then there is a store
// without the key. Each read gives an empty text.
TEST_F(RegistryExchange, AReadMakesNothing) {
    EXPECT_EQ(companions::ReadFormValue("Software\\Nothing", companions::kResponseValue), "");
    EXPECT_FALSE(platform::PathExists(store_.c_str()));
    // This write creates the store, so the next read finds a file but not its key.
    companions::WriteFormValue("Software\\Other", companions::kRequestValue, "x\t");
    EXPECT_EQ(companions::ReadFormValue("Software\\Nothing", companions::kResponseValue), "");
    platform::RegistryStore store(store_, false);
    // Opening the key directly shows that the read left no empty key behind, which an empty answer
    // alone could not prove.
    EXPECT_THROW(platform::RegistryKey(store, platform::RegistryRoot::LocalMachine, "Software\\Nothing", false),
                 platform::EzRegistryException);
}

}  // namespace
