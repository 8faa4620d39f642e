// The byte and wide character vectors' methods over their storage: edits by position, the
// conversions between the two (in the host's and the network's byte order), and the argument,
// range and class errors.
#include "textmath/character_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/instance.h"
#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/operators.h"

using namespace std::string_literals;

namespace {

// Stands in for the class framework: "@wide" names a wide vector, "@list" an instance of
// another class, "@gone" an instance that has ended; the instance itself answers "<self>" and
// a new wide vector "<new>", whose units are kept.
class FakeHost : public TextVectorHost {
  public:
    FakeHost() {
        Instance* wide = CreateInstance(nullptr);
        wide_ = Value(wide);
        Instance* list = CreateInstance(nullptr);
        list->className = "LIST";
        list_ = Value(list);
        uint32_t gone = 0;
        {
            Value drop(CreateInstance(nullptr));
            gone = drop.instanceId;
        }
        gone_.instanceId = gone;
    }

    Value Self() override { return Value("<self>"); }
    WideVectorArgument FindWideVector(const Value& argument) override {
        WideVectorArgument found;
        if (argument.instanceId == wide_.instanceId && argument.instanceId != 0) found.units = &wideUnits;
        if (argument.instanceId == list_.instanceId && argument.instanceId != 0) found.otherClassName = "LIST";
        return found;
    }
    Value NewWideVector(WideUnits units) override {
        made = std::move(units);
        return Value("<new>");
    }

    Value Argument(const std::string& text) const {
        if (text == "@wide") return wide_;
        if (text == "@list") return list_;
        if (text == "@gone") return gone_;
        if (text == "@omitted") return NilValue;
        return Value(text);
    }

    WideUnits wideUnits;
    WideUnits made;

  private:
    Value wide_, list_, gone_;
};

struct Outcome {
    std::string result;
    int error = 0;  // the SYNTAX or OBJECTION error number; 0: none
    std::string errorText;
};

template <class Units, class Find, class Invoke>
Outcome RunMethod(Find find, Invoke invoke, FakeHost& host, Units& units, const char* method,
                  const std::vector<std::string>& args) {
    ValueList list;
    for (const std::string& a : args) list.push_back(host.Argument(a));
    const auto* row = find(method);
    EXPECT_NE(row, nullptr) << method;
    if (!row) return {};
    Outcome outcome;
    try {
        Value result;
        invoke(*row, units, result, list, host);
        outcome.result = result.str();
    } catch (const ExecutorException& e) {
        outcome.error = e.errorNumber;
        outcome.errorText = e.text.str();
    }
    return outcome;
}

template <class Units>
struct Case {
    Units before;
    const char* method;
    std::vector<std::string> args;
    std::string result;  // or a fragment of the error text
    Units after;
    int error = 0;
};

// Runs the method of each case on its own copy of the storage.
template <class Units, auto Find, auto Invoke>
class VectorTest : public ::testing::Test {
  protected:
    Outcome Call(Units& units, const char* method, const std::vector<std::string>& args) {
        return RunMethod(Find, Invoke, host, units, method, args);
    }
    void RunCases(const std::vector<Case<Units>>& cases) {
        for (const Case<Units>& c : cases) {
            SCOPED_TRACE(std::string(c.method) + " " + (c.args.empty() ? "" : c.args[0]));
            Units units = c.before;
            const Outcome o = Call(units, c.method, c.args);
            EXPECT_EQ(o.error, c.error) << o.errorText;
            if (c.error == 0)
                EXPECT_EQ(o.result, c.result);
            else
                EXPECT_NE(o.errorText.find(c.result), std::string::npos) << o.errorText;
            EXPECT_EQ(units, c.after);
        }
    }
    FakeHost host;
};

using CharacterVectorTest = VectorTest<std::string, FindCharacterVectorMethod, InvokeCharacterVectorMethod>;
using WideCharacterVectorTest =
    VectorTest<WideUnits, FindWideCharacterVectorMethod, InvokeWideCharacterVectorMethod>;

TEST_F(CharacterVectorTest, EditsByPosition) {
    host.wideUnits = u"AB";
    RunCases({
        {"x", "ADDSTRING", {"b", "a"}, "<self>", "xab"},
        {"x", "ADDSTRING", {"b"}, "<self>", "xb"},
        {"x", "ADDSTRING", {"b", "@omitted"}, "<self>", "xb"},
        {"a\0c"s, "GETAT", {"2"}, "", "a\0c"s},
        {"abc", "GETAT", {"3"}, "c", "abc"},
        {"", "INITIALIZE", {"start"}, "", "start"},
        {"kept", "INITIALIZE", {}, "", "kept"},
        {"kept", "INITIALIZE", {"@omitted"}, "", "kept"},
        {"xy", "INSERTAT", {"3", "yz"}, "4", "xyyz"},
        {"xy", "INSERTAT", {"1", "ab"}, "4", "abxy"},
        {"", "INSERTAT", {"1", "ab"}, "2", "ab"},
        {"xy", "INSERTWIDEAT", {"1", "@wide"}, "6", "\0A\0Bxy"s},
        {"xy", "INSERTWIDEAT", {"3", "@wide"}, "6", "xy\0A\0B"s},
        {"xy", "INSERTWIDEAT", {"2", "plain"}, "2", "xy"},
        {"xy", "INSERTWIDEAT", {"2", "@gone"}, "2", "xy"},
        {"abc", "REMOVEALL", {}, "<self>", ""},
        {"abc", "REMOVEAT", {"2"}, "<self>", "ac"},
        {"abcd", "REMOVEMULTIPLE", {"2", "2"}, "<self>", "ad"},
        {"abcd", "REMOVEMULTIPLE", {"4", "1"}, "<self>", "abc"},
        {"abcd", "REMOVEMULTIPLE", {"1", "4"}, "<self>", ""},
        {"abc", "SETAT", {"2", "QRS"}, "bc", "aQRS"},
        {"abc", "SETAT", {"4", "d"}, "", "abcd"},
        {"abc", "SETAT", {"1", "X"}, "a", "Xbc"},
        {"abc", "SETAT", {"1", ""}, "", "abc"},
        {"a\0c"s, "SETAT", {"2", "b"}, "\0"s, "abc"},
        {"a\0c"s, "SIZE", {}, "3", "a\0c"s},
        {"a\0c"s, "TOSTRING", {}, "a\0c"s, "a\0c"s},
    });
}

TEST_F(CharacterVectorTest, WideVectorsAreAddedHighByteFirstOrInNetworkOrder) {
    host.wideUnits = u"\u0041\u4243";
    RunCases({
        {"x", "ADDWIDECHARACTERVECTOR", {"@wide"}, "<self>", "x\0A\x42\x43"s},
        // The network order read on a little-endian host: the stored unit's low byte first.
        {"x", "ADDWIDENETWORKCHARACTERVECTOR", {"@wide"}, "<self>", "xA\0\x43\x42"s},
        {"x", "ADDWIDECHARACTERVECTOR", {"@gone"}, "<self>", "x"},
    });
    std::string bytes = "AB\xff";
    EXPECT_EQ(Call(bytes, "TOWIDECHARACTERVECTOR", {}).result, "<new>");
    EXPECT_EQ(host.made, u"\u0041\u0042\u00ff");
    EXPECT_EQ(Call(bytes, "TOWIDENETWORKCHARACTERVECTOR", {}).result, "<new>");
    EXPECT_EQ(host.made, u"\u4100\u4200\uff00");
    EXPECT_EQ(bytes, "AB\xff");
}

TEST_F(CharacterVectorTest, FaultsChangeNothing) {
    RunCases({
        {"abc", "GETAT", {"0"}, "A positive whole number is required", "abc", kErrorIncorrectCall},
        {"abc", "GETAT", {"4"}, "CharacterVectorClassInstance^GetAt argument 1 is invalid. Argument value exceeds limit: 3",
         "abc", kErrorIncorrectCall},
        {"abc", "GETAT", {}, "Required argument #1 is missing", "abc", kErrorIncorrectCall},
        {"", "GETAT", {"1"}, "An attempt was made to access beyond the object's range.", "", kErrorIndexOutOfBounds},
        {"", "REMOVEAT", {"5"}, "An attempt was made to access beyond the object's range.", "", kErrorIndexOutOfBounds},
        {"abcd", "REMOVEMULTIPLE", {"3", "3"}, "An attempt was made to access beyond the object's range.", "abcd", kErrorIndexOutOfBounds},
        {"", "REMOVEMULTIPLE", {"1", "1"}, "beyond the object's range", "", kErrorIndexOutOfBounds},
        {"abcd", "REMOVEMULTIPLE", {"2", "0"}, "A positive whole number is required", "abcd", kErrorIncorrectCall},
        {"ab", "INSERTAT", {"4", "x"}, "Argument value exceeds limit: 3", "ab", kErrorIncorrectCall},
        {"", "SETAT", {"2", "x"}, "Argument value exceeds limit: 1", "", kErrorIncorrectCall},
        {"ab", "SIZE", {"1"}, "Too many arguments for function CharacterVectorClassInstance^Size", "ab", kErrorIncorrectCall},
        {"ab", "TOSTRING", {"1"}, "Too many arguments for function CharacterVectorClassInstance^ToString", "ab", kErrorIncorrectCall},
        {"ab", "ADDWIDECHARACTERVECTOR", {"plain"}, "Argument is not a class instance", "ab", kErrorIncorrectCall},
        {"ab", "ADDWIDECHARACTERVECTOR", {"@list"},
         "CharacterVectorClassInstance^AddWideCharacterVector note, the argument instance's class LIST is not a "
         "WideCharacterVector",
         "ab", kErrorInvalidInstance},
        {"ab", "INSERTWIDEAT", {"1", "@list"},
         "CharacterVectorClassInstance^InsertWideAt note, the argument instance's class LIST is not a WideCharacterVector",
         "ab", kErrorInvalidInstance},
    });
    EXPECT_EQ(FindCharacterVectorMethod("TONARROWSTRING"), nullptr);
    EXPECT_EQ(FindCharacterVectorMethod("getat"), nullptr);
}

TEST_F(CharacterVectorTest, AClassNoteUnderAnObjectionTrapThatReturnsChangesNothing) {
    bool (*const savedTrap)() = IsObjectionTrapOn;
    const ConditionRaiser savedRaiser = RaiseConditionInCurrentActivation;
    static std::vector<std::pair<int, int>> raised;
    raised.clear();
    IsObjectionTrapOn = [] { return true; };
    RaiseConditionInCurrentActivation = [](int condition, int error, const Value&) { raised.emplace_back(condition, error); };
    std::string bytes = "ab";
    const Outcome o = Call(bytes, "INSERTWIDEAT", {"1", "@list"});
    IsObjectionTrapOn = savedTrap;
    RaiseConditionInCurrentActivation = savedRaiser;
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(o.result, "2");
    EXPECT_EQ(bytes, "ab");
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{kConditionObjection, kErrorInvalidInstance}}));
}

TEST_F(WideCharacterVectorTest, EditsByPosition) {
    host.wideUnits = u"XY";
    RunCases({
        {u"", "ADDSTRING", {"AB"}, "<self>", u"AB"},
        {u"", "ADDSTRING", {"b", "a"}, "<self>", u"ab"},
        {u"", "ADDSTRING", {"\xe9"}, "<self>", u"\u00e9"},
        {u"AB", "SIZE", {}, "2", u"AB"},
        {u"AB", "TOSTRING", {}, "\0A\0B"s, u"AB"},
        {u"AB", "TONARROWSTRING", {}, "AB", u"AB"},
        {u"\u0141\u0041", "TONARROWSTRING", {}, "AA", u"\u0141\u0041"},
        {u"\u0141\u0041", "GETAT", {"1"}, "", u"\u0141\u0041"},
        {u"\u0141\u0041", "GETAT", {"2"}, "A", u"\u0141\u0041"},
        {u"\u00ff", "GETAT", {"1"}, "\xff", u"\u00ff"},
        {u"A", "SETAT", {"1", "AB"}, "A", u"\u4241"},
        {u"A", "SETAT", {"2", "A"}, "", u"AA"},
        {u"\u4100", "SETAT", {"1", "B"}, "", u"B"},
        {u"AB", "REMOVEAT", {"1"}, "A", u"B"},
        {u"\u0141", "REMOVEAT", {"1"}, "", u""},
        {u"AB", "REMOVEMULTIPLE", {"2", "1"}, "<self>", u"A"},
        {u"AB", "REMOVEALL", {}, "<self>", u""},
        {u"AB", "INSERTAT", {"2", "xy"}, "4", u"AxyB"},
        {u"AB", "INSERTAT", {"3", "xy"}, "4", u"ABxy"},
        {u"A", "INSERTWIDEAT", {"1", "@wide"}, "3", u"XYA"},
        {u"A", "INSERTWIDEAT", {"2", "@wide"}, "3", u"AXY"},
        {u"A", "INSERTWIDEAT", {"1", "plain"}, "1", u"A"},
        {u"A", "ADDWIDECHARACTERVECTOR", {"@wide"}, "<self>", u"AXY"},
        {u"A", "ADDWIDENETWORKCHARACTERVECTOR", {"@wide"}, "<self>", u"A\u5800\u5900"},
    });
}

TEST_F(WideCharacterVectorTest, AVectorMayTakeItsOwnUnits) {
    host.wideUnits = u"AB";
    EXPECT_EQ(Call(host.wideUnits, "ADDWIDECHARACTERVECTOR", {"@wide"}).result, "<self>");
    EXPECT_EQ(host.wideUnits, u"ABAB");
    EXPECT_EQ(Call(host.wideUnits, "INSERTWIDEAT", {"2", "@wide"}).result, "8");
    EXPECT_EQ(host.wideUnits, u"AABABBAB");
}

TEST_F(WideCharacterVectorTest, ConvertsToTheNetworkOrderIntoANewVector) {
    WideUnits units = u"\u0041\u1234";
    EXPECT_EQ(Call(units, "TOWIDENETWORKCHARACTERVECTOR", {}).result, "<new>");
    EXPECT_EQ(host.made, u"\u4100\u3412");
    EXPECT_EQ(units, u"\u0041\u1234");
}

TEST_F(WideCharacterVectorTest, FaultsChangeNothing) {
    RunCases({
        {u"A", "SETAT", {"1", "ABC"}, "A one or two byte value is required", u"A", kErrorIncorrectCall},
        {u"A", "SETAT", {"1", ""}, "A one or two byte value is required", u"A", kErrorIncorrectCall},
        {u"AB", "REMOVEAT", {"3"}, "Argument value exceeds limit: 2", u"AB", kErrorIncorrectCall},
        {u"AB", "REMOVEMULTIPLE", {"2", "2"}, "An attempt was made to access beyond the object's range.", u"AB", kErrorIndexOutOfBounds},
        {u"", "REMOVEAT", {"1"}, "beyond the object's range", u"", kErrorIndexOutOfBounds},
        {u"", "GETAT", {"1"}, "beyond the object's range", u"", kErrorIndexOutOfBounds},
        {u"AB", "SIZE", {"x"}, "Too many arguments for function WideCharacterVectorClassInstance^Size", u"AB", kErrorIncorrectCall},
        {u"AB", "ADDWIDECHARACTERVECTOR", {"@list"},
         "WideCharacterVectorClassInstance^AddWideCharacterVector note, the argument instance's class LIST is not a "
         "WideCharacterVector",
         u"AB", kErrorInvalidInstance},
    });
    // INITIALIZE is left to the lineage, which never routes it here.
    EXPECT_EQ(FindWideCharacterVectorMethod("INITIALIZE"), nullptr);
    EXPECT_EQ(FindWideCharacterVectorMethod("TOWIDECHARACTERVECTOR"), nullptr);
}

TEST(CharacterVectorConversions, NarrowUnitsAndBytes) {
    EXPECT_EQ(NarrowUnitText(0), "");
    EXPECT_EQ(NarrowUnitText(1), "\x01");
    EXPECT_EQ(NarrowUnitText(255), "\xff");
    EXPECT_EQ(NarrowUnitText(256), "");
    EXPECT_EQ(WideUnitsToBytes(u"\u0041\u4243"), "\0A\x42\x43"s);
    EXPECT_EQ(HostToNetworkUnit(NetworkToHostUnit(0x1234)), 0x1234);
}

}  // namespace
