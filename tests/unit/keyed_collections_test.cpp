/*
 * Drives the map, set and ordered vector classes through methods called by name, checking which
 * calls reach the overridable store and lookup, how exact searches treat similar texts, and what
 * an ended instance does to them. Call returns a method's result, and FailureOf expects the same
 * kind of call to throw and returns the exception for inspection. EndedInstance supplies a Value
 * that still has a number with nothing registered under it. Each collection is kept alive by a
 * Value while the test works on a reference to it, so that Value must outlast the reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/builtin_class.h"
#include "collection_test_support.h"
#include "collections/map_class.h"
#include "collections/ordered_families.h"
#include "values/exception.h"

namespace {

// A map that records which methods reach its two override points.
class RecordingMap : public MapClassInstance {
  public:
    // The log is kept by reference and must outlive the map.
    explicit RecordingMap(std::vector<std::string>& log) : MapClassInstance(&BuiltinClassObject("MAP")), log_(log) {}
    // Stores nothing itself, yet the map keeps its entries: a second REMOVEAT of the same key
    // finds it gone. The hook is told of a change and does not carry it out. A removal arrives
    // with an empty value.
    void StoreHook(const Value& key, const Value& value) override {
        log_.push_back("store " + key.str() + "=" + value.str());
    }
    Value LookupValue(const Value& key) override {
        log_.push_back("lookup " + key.str());
        return MapClassInstance::LookupValue(key);
    }

  private:
    std::vector<std::string>& log_;
};

Value Call(Instance& instance, const char* name, ValueList args) {
    Value result;
    instance.InvokeMethod(result, Value(name), args);
    return result;
}

// The error number and text of a call that must fail.
ExecutorException FailureOf(Instance& instance, const char* name, ValueList args) {
    // Only ExecutorException is caught; anything else passes through and fails the test by itself.
    try {
        Call(instance, name, std::move(args));
    } catch (const ExecutorException& e) {
        return e;
    }
    ADD_FAILURE() << name << " did not fail";
    // Error number 0 equals none of the numbers the callers expect, so their comparison fails as
    // well.
    return ExecutorException(0, 0, Value());
}

// A Value whose instance has ended: the number stays, the instance is gone.
Value EndedInstance() {
    // Destruction by number ends the instance although this Value still refers to it. Letting go
    // of the Value would end it too, but would leave no Value to return.
    Value held = NewWatcher(nullptr);
    DestroyInstance(held.instanceId);
    return held;
}

std::string TextOf(Instance& instance) {
    return Call(instance, "TOSTRING", {}).str();
}

}  // namespace

TEST(MapOverridePoints, OnlyAddSetAtAndRemoveAtStoreAndOnlyGetAtLooksUp) {
    std::vector<std::string> log;
    // The Value made below keeps the map alive, while this pointer serves the calls. The log is
    // declared first and so destroyed last, as the map refers to it.
    auto* map = new RecordingMap(log);
    RegisterInstance(map);
    const Value held(static_cast<Instance*>(map));
    const Value other = NewBuiltinInstance("MAP");
    Call(*FindInstance(other.instanceId), "ADD", {Value("o"), Value("9")});

    struct Step {
        const char* method;
        ValueList args;
        std::vector<std::string> logged;
    };
    // The steps run in order on one map and build on each other. Adding k again stores again, and
    // GETAT of an absent key still looks it up. The first REMOVEAT of j is logged with an empty
    // value; the second finds nothing and logs nothing. ADDMAP and COPYMAP bring in entries
    // without passing through the hook.
    const Step steps[] = {
        {"ADD", {Value("k"), Value("1")}, {"store k=1"}},
        {"ADD", {Value("k"), Value("2")}, {"store k=2"}},
        {"SETAT", {Value("j"), Value("3")}, {"store j=3"}},
        {"GETAT", {Value("j")}, {"lookup j"}},
        {"GETAT", {Value("absent")}, {"lookup absent"}},
        {"CONTAINS", {Value("k")}, {}},
        {"REMOVEAT", {Value("j")}, {"store j="}},
        {"REMOVEAT", {Value("j")}, {}},
        {"ADDMAP", {other}, {}},
        {"COPYMAP", {other}, {}},
        {"GETINDICES", {}, {}},
        {"TOSTRING", {}, {}},
    };
    for (const Step& step : steps) {
        log.clear();
        Call(*map, step.method, step.args);
        EXPECT_EQ(log, step.logged) << step.method;
    }
    // COPYMAP replaced the content instead of adding to it: k=2 from the earlier steps is gone.
    EXPECT_EQ(TextOf(*map), "o=9");
}

TEST(ExactTextSearch, TheTreeSearchAndTheFullWalkAgreeUnderEverySetting) {
    // Elements the default order takes as equivalent to "a"; an element naming an instance
    // (its own text empty, its string form "a") makes the search read every element.
    for (const char* setting : {"", "REVERSE", "MIXED"}) {
        for (bool withInstance : {false, true}) {
            const Value held = NewCollectionOf("ORDEREDVECTOR");
            auto& ordered = static_cast<OrderedVectorClassInstance&>(AggregateOf(held));
            // The empty setting makes no call, so that round runs under the default order.
            if (*setting) Call(ordered, "COMPARATOR", {Value(setting)});
            Call(ordered, "ADD", {Value("a"), Value(" a"), Value("A"), Value("b")});
            if (withInstance) Call(ordered, "ADD", {NewTextInstance([] { return Value("a"); })});
            const std::string label = std::string(setting) + (withInstance ? " with an instance" : "");
            struct Probe {
                const char* text;
                bool contained;
            };
            // Only the exact text counts: "B" is not found although "b" is there, nor "a" with a
            // trailing blank although one with a leading blank is. The empty probe succeeds only
            // beside the instance, whose own text is empty.
            for (const Probe probe : {Probe{"a", true}, Probe{" a", true}, Probe{"A", true}, Probe{"a ", false},
                                      Probe{"B", false}, Probe{"", withInstance}}) {
                EXPECT_EQ(Call(ordered, "CONTAINS", {Value(probe.text)}).str(), probe.contained ? "1" : "0")
                    << label << " [" << probe.text << "]";
            }
            // The removal must hit exactly " a" and leave its neighbours "a" and "A", which the
            // order does not tell apart from it.
            EXPECT_EQ(Call(ordered, "REMOVE", {Value(" a")}).str(), "1") << label;
            EXPECT_EQ(Call(ordered, "CONTAINS", {Value(" a")}).str(), "0") << label;
            EXPECT_EQ(Call(ordered, "CONTAINS", {Value("a")}).str(), "1") << label;
            // Four texts, plus one instance in the second round, less the one removed: 3 or 4.
            EXPECT_EQ(ordered.ElementCount(), withInstance ? 4 : 3) << label;
        }
    }
}

TEST(EndedInstances, ASetOperationOrACopyGivenOneIsError52AndChangesNothing) {
    const Value set = NewCollectionOf("SET");
    Instance& s = AggregateOf(set);
    Call(s, "ADD", {Value("1")});
    for (const char* method : {"DIFFERENCE", "INTERSECTION", "NONINTERSECTION", "UNION"}) {
        const ExecutorException e = FailureOf(s, method, {EndedInstance()});
        EXPECT_EQ(e.errorNumber, 52) << method;
        EXPECT_EQ(e.text.str(), "Instance is no longer active") << method;
    }
    const Value map = NewBuiltinInstance("MAP");
    Instance& m = *FindInstance(map.instanceId);
    Call(m, "ADD", {Value("k"), Value("v")});
    for (const char* method : {"ADDMAP", "COPYMAP"}) {
        EXPECT_EQ(FailureOf(m, method, {EndedInstance()}).errorNumber, 52) << method;
        // COPYMAP replaces the old content, so it has to check its argument before clearing
        // anything; the old entry proves that it did.
        EXPECT_EQ(TextOf(m), "k=v") << method;
    }
    EXPECT_EQ(TextOf(s), "1");
}

TEST(EndedInstances, AComparatorThatHasEndedIsTakenButAReorderingWithItKeepsTheOldOrder) {
    // An empty container takes it (nothing is compared); one with elements fails at the
    // re-ordering, which leaves the setting and the order as they were.
    const Value empty = NewCollectionOf("SET");
    Call(AggregateOf(empty), "COMPARATOR", {EndedInstance()});
    EXPECT_TRUE(static_cast<SetClassInstance&>(AggregateOf(empty)).setSetting.NamesInstance());
    // Two elements have to be compared with each other, and this is the first time the comparator
    // is needed.
    EXPECT_EQ(FailureOf(AggregateOf(empty), "ADD", {Value("x"), Value("y")}).errorNumber, 52);

    const Value set = NewCollectionOf("SET");
    auto& s = static_cast<SetClassInstance&>(AggregateOf(set));
    Call(s, "ADD", {Value("b"), Value("a")});
    EXPECT_EQ(FailureOf(s, "COMPARATOR", {EndedInstance()}).errorNumber, 52);
    EXPECT_EQ(s.setSetting.str(), "");
    // A later add works and sorts by the default order, so the ended comparator was not kept.
    Call(s, "ADD", {Value("c")});
    EXPECT_EQ(TextOf(s), "a,b,c");

    const Value map = NewBuiltinInstance("MAP");
    Instance& m = *FindInstance(map.instanceId);
    Call(m, "ADD", {Value("b"), Value("1")});
    Call(m, "ADD", {Value("a"), Value("2")});
    EXPECT_EQ(FailureOf(m, "COMPARATOR", {EndedInstance()}).errorNumber, 52);
    EXPECT_EQ(m.comparatorSetting.str(), "");
    // Finding a key and listing the entries both depend on the order, so both are checked after
    // the failed change.
    EXPECT_EQ(Call(m, "GETAT", {Value("b")}).str(), "1");
    EXPECT_EQ(TextOf(m), "a=2,b=1");
}

TEST(OrderedFamilies, ANameOutsideTheirTablesAnswersTheEmptyTextWhereMapGoesOnToError54) {
    // Only a direct call can bring such a name: the lineage dispatch passes registered names.
    for (const char* className : {"SET", "ORDEREDVECTOR"}) {
        const Value held = NewCollectionOf(className);
        EXPECT_EQ(Call(AggregateOf(held), "GETFIRST", {}).str(), "") << className;
    }
    const Value map = NewBuiltinInstance("MAP");
    EXPECT_EQ(FailureOf(*FindInstance(map.instanceId), "GETFIRST", {}).errorNumber, 54);
}

TEST(EndedInstances, AValueOrElementNamingOneRendersAsTheReportNamingTheRendering) {
    struct Case {
        const char* className;
        const char* method;
        const char* context;
    };
    const Case cases[] = {
        {"MAP", "TOHTMLSTRING", "MapClass^ToHtmlString"},
        {"MAP", "TOHTMLTABLESTRING", "MapClass^ToHtmlString"},
        {"MAP", "TOXMLSTRING", "MapClass^ToXmlString"},
        {"MAP", "TOSTRING", "MapClass^ToString"},
        {"SET", "TOHTMLSTRING", "SetClass^ToHtmlString"},
        {"SET", "TOXMLSTRING", "SetClass^ToXmlString"},
        {"ORDEREDVECTOR", "TOHTMLSTRING", "OrderedVectorClass^ToHtmlString"},
        {"ORDEREDVECTOR", "TOXMLSTRING", "OrderedVectorClass^ToXmlString"},
    };
    for (const Case& c : cases) {
        const Value held = NewBuiltinInstance(c.className);
        Instance& collection = *FindInstance(held.instanceId);
        // Every ended instance has a number of its own, so the one put into the collection must
        // also supply the number in the expected report.
        const Value ended = EndedInstance();
        // A map takes a key with its value, the other two take the element alone.
        if (std::string(c.className) == "MAP")
            Call(collection, "ADD", {Value("k"), ended});
        else
            Call(collection, "ADD", {ended});
        const std::string report = "An invalid instance was encountered #" +
                                   std::to_string(ended.instanceId) + ". Context: " + c.context;
        // The report is one part of the rendered text, so it is searched for and not compared as a
        // whole.
        EXPECT_NE(Call(collection, c.method, {}).str().find(report), std::string::npos)
            << c.className << " " << c.method;
    }
}
