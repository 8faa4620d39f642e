/*
 * Runs the same operations on four kinds of collection, the vector, the list, the ordered vector
 * and the set, through their common base class, and fixes where they differ. Two tables hold one
 * expected outcome per family; each entry is applied to a fresh collection of a, b and c, and both
 * the answer and the elements left are compared. The later tests cover the list's remembered
 * position, exact comparison, and code that runs while elements are released or compared. In each
 * test a Value holds the collection and must outlive the reference taken from it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "collection_test_support.h"
#include "collections/list_family.h"
#include "collections/ordered_families.h"
#include "collections/vector_family.h"
#include "values/exception.h"

namespace {

// The order is relied on: it indexes the name tables and the outcome columns, and the tests take
// every value below kOrdered as a family that keeps elements in the order given. A new family goes
// before kFamilyCount and needs an entry in each table.
enum Family { kVector, kList, kOrdered, kSet, kFamilyCount };
const char* const kFamilyNames[] = {"vector", "list", "ordered vector", "set"};
// Class names as NewCollectionOf expects them, in the order of Family.
const char* const kFamilyClasses[] = {"VECTOR", "LIST", "ORDEREDVECTOR", "SET"};

Value NewFamilyMember(Family family) {
    return NewCollectionOf(kFamilyClasses[family]);
}

// The outcome of one operation: its answer and the elements after it, or "59" when it failed
// with the range error (and then the elements must be as they were).
struct Outcome {
    const char* answer;
    // The elements joined with commas, so an empty element shows as nothing between two commas.
    const char* after;
};
// The outcome for an index the vector refuses. The error number is compared as text, in the same
// place as an ordinary answer.
constexpr Outcome kRange{"59", "a,b,c"};

// What an operation does to a collection holding a, b, c (n = 3) at the index.
struct IndexCase {
    const char* operation;
    int index;
    // One column per family, in the order of the enum.
    Outcome outcome[kFamilyCount];
};

Value Apply(AggregateClassInstance& c, const std::string& operation, int index) {
    if (operation == "ElementAt") return c.ElementAt(index);
    if (operation == "ReplaceAt") return c.ReplaceAt(index, Value("x"));
    if (operation == "InsertBefore") {
        // Inserting has no answer, so an empty value stands in and the tables expect "".
        c.InsertBefore(index, Value("x"));
        return Value();
    }
    // Any name not matched above ends up here, so a new operation needs its own branch before this
    // line.
    return c.EraseAt(index);
}

}  // namespace

TEST(StorageFamilies, IndexedOperationsAtTheEdgesOfTheElements) {
    // Indexes -1, 0, n - 1, n and n + 1 for each operation; the vector fails outside, the list
    // and ordered families never fail, and the ordered ones keep the base's harmless defaults.
    const IndexCase cases[] = {
        {"ElementAt", -1, {kRange, {"a", "a,b,c"}, {"a", "a,b,c"}, {"a", "a,b,c"}}},
        {"ElementAt", 0, {{"a", "a,b,c"}, {"a", "a,b,c"}, {"a", "a,b,c"}, {"a", "a,b,c"}}},
        {"ElementAt", 2, {{"c", "a,b,c"}, {"c", "a,b,c"}, {"c", "a,b,c"}, {"c", "a,b,c"}}},
        {"ElementAt", 3, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ElementAt", 4, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ReplaceAt", -1, {kRange, {"a", "x,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ReplaceAt", 0, {{"a", "x,b,c"}, {"a", "x,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ReplaceAt", 2, {{"c", "a,b,x"}, {"c", "a,b,x"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ReplaceAt", 3, {{"", "a,b,c,x"}, {"", "a,b,c,x"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"ReplaceAt", 4, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"InsertBefore", -1, {kRange, {"", "x,a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"InsertBefore", 0, {{"", "x,a,b,c"}, {"", "x,a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"InsertBefore", 2, {{"", "a,b,x,c"}, {"", "a,b,x,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"InsertBefore", 3, {{"", "a,b,c,x"}, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"InsertBefore", 4, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseAt", -1, {kRange, {"a", "b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseAt", 0, {{"a", "b,c"}, {"a", "b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseAt", 2, {{"c", "a,b"}, {"c", "a,b"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseAt", 3, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseAt", 4, {kRange, {"", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
    };
    // Index 3, just past the end, is the case to watch: ReplaceAt appends x to the vector and to
    // the list, while InsertBefore appends to the vector but leaves the list alone. The list
    // treats -1 as the first position for all four operations. The ordered families read by index
    // but ignore changes by index, since their order follows from the values.
    for (const IndexCase& c : cases) {
        for (int f = 0; f < kFamilyCount; ++f) {
            // A new collection for each case and family, so no change carries over.
            const Value held = NewFamilyMember(static_cast<Family>(f));
            AggregateClassInstance& collection = AggregateOf(held);
            collection.AppendAll(ValueList{Value("a"), Value("b"), Value("c")});
            std::string answer;
            try {
                answer = Apply(collection, c.operation, c.index).str();
            } catch (const ExecutorException& e) {
                // Only the number is kept. Execution then goes on to compare the elements, which
                // shows that a refused operation changed nothing.
                answer = std::to_string(e.errorNumber);
            }
            const Outcome& expected = c.outcome[f];
            SCOPED_TRACE(std::string(c.operation) + "(" + std::to_string(c.index) + ") on a " +
                         kFamilyNames[f]);
            EXPECT_EQ(answer, expected.answer);
            EXPECT_EQ(ElementsOf(collection), expected.after);
        }
    }
}

namespace {

// An operation without an index on a collection holding a, b, c.
struct PlainCase {
    // Only a label for failure messages here; the work is done by the function below, not chosen
    // by this name.
    const char* operation;
    // Returns the answer as text. Operations without one use the comma operator: they run first,
    // then an empty string is returned.
    std::function<std::string(AggregateClassInstance&)> apply;
    Outcome outcome[kFamilyCount];
};

std::string Text(const Value& v) {
    return v.str();
}

}  // namespace

TEST(StorageFamilies, OperationsWithoutAnIndex) {
    using C = AggregateClassInstance;
    // SetElementCount 5 fills up with empty elements, hence the two trailing commas in "a,b,c,,".
    // The ordered families ignore Prepend, SetElementCount and the first and last operations, but
    // Clear empties all four. The set answers 0 to CountOf b while it holds b.
    const PlainCase cases[] = {
        {"Append x", [](C& c) { return c.Append(Value("x")), std::string(); },
         {{"", "a,b,c,x"}, {"", "a,b,c,x"}, {"", "a,b,c,x"}, {"", "a,b,c,x"}}},
        // An equivalent element goes after those present in the multiset, and not into the set.
        {"Append B then b", [](C& c) { return c.Append(Value("b")), std::string(); },
         {{"", "a,b,c,b"}, {"", "a,b,c,b"}, {"", "a,b,b,c"}, {"", "a,b,c"}}},
        {"Prepend x", [](C& c) { return c.Prepend(Value("x")), std::string(); },
         {{"", "x,a,b,c"}, {"", "x,a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"CountOf b", [](C& c) { return std::to_string(c.CountOf(Value("b"))); },
         {{"1", "a,b,c"}, {"1", "a,b,c"}, {"1", "a,b,c"}, {"0", "a,b,c"}}},
        // The comparison is exact: blanks count.
        {"CountOf ' b'", [](C& c) { return std::to_string(c.CountOf(Value(" b"))); },
         {{"0", "a,b,c"}, {"0", "a,b,c"}, {"0", "a,b,c"}, {"0", "a,b,c"}}},
        {"IndexOf c", [](C& c) { return std::to_string(c.IndexOf(Value("c"))); },
         {{"2", "a,b,c"}, {"2", "a,b,c"}, {"2", "a,b,c"}, {"2", "a,b,c"}}},
        {"IndexOf z", [](C& c) { return std::to_string(c.IndexOf(Value("z"))); },
         {{"-1", "a,b,c"}, {"-1", "a,b,c"}, {"-1", "a,b,c"}, {"-1", "a,b,c"}}},
        {"FirstElement", [](C& c) { return Text(c.FirstElement()); },
         {{"a", "a,b,c"}, {"a", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"LastElement", [](C& c) { return Text(c.LastElement()); },
         {{"c", "a,b,c"}, {"c", "a,b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseFirst", [](C& c) { return Text(c.EraseFirst()); },
         {{"a", "b,c"}, {"a", "b,c"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"EraseLast", [](C& c) { return Text(c.EraseLast()); },
         {{"c", "a,b"}, {"c", "a,b"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"SetElementCount 5", [](C& c) { return c.SetElementCount(5), std::string(); },
         {{"", "a,b,c,,"}, {"", "a,b,c,,"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"SetElementCount 1", [](C& c) { return c.SetElementCount(1), std::string(); },
         {{"", "a"}, {"", "a"}, {"", "a,b,c"}, {"", "a,b,c"}}},
        {"Clear", [](C& c) { return c.Clear(), std::string(); },
         {{"", ""}, {"", ""}, {"", ""}, {"", ""}}},
        {"ElementCountText", [](C& c) { return Text(c.ElementCountText()); },
         {{"3", "a,b,c"}, {"3", "a,b,c"}, {"3", "a,b,c"}, {"3", "a,b,c"}}},
    };
    for (const PlainCase& c : cases) {
        for (int f = 0; f < kFamilyCount; ++f) {
            const Value held = NewFamilyMember(static_cast<Family>(f));
            AggregateClassInstance& collection = AggregateOf(held);
            collection.AppendAll(ValueList{Value("a"), Value("b"), Value("c")});
            SCOPED_TRACE(std::string(c.operation) + " on a " + kFamilyNames[f]);
            // Must come before the next line, which looks at the elements the operation left.
            EXPECT_EQ(c.apply(collection), c.outcome[f].answer);
            EXPECT_EQ(ElementsOf(collection), c.outcome[f].after);
            // The count as text and the count as a number must agree after every operation, also
            // after those that were ignored.
            EXPECT_EQ(collection.ElementCountText().str(), std::to_string(collection.ElementCount()));
        }
    }
}

TEST(StorageFamilies, AnEmptyCollectionAnswersEmptyTextsAndOnlyTheVectorFailsOnAnIndex) {
    for (int f = 0; f < kFamilyCount; ++f) {
        SCOPED_TRACE(kFamilyNames[f]);
        const Value held = NewFamilyMember(static_cast<Family>(f));
        AggregateClassInstance& c = AggregateOf(held);
        EXPECT_EQ(c.FirstElement().str(), "");
        EXPECT_EQ(c.LastElement().str(), "");
        EXPECT_EQ(c.EraseFirst().str(), "");
        EXPECT_EQ(c.EraseLast().str(), "");
        // Only access by index fails on an empty vector; the first and last operations above
        // answer an empty text there too.
        if (f == kVector) {
            EXPECT_THROW(c.ElementAt(0), ExecutorException);
            EXPECT_THROW(c.EraseAt(0), ExecutorException);
        } else {
            EXPECT_EQ(c.ElementAt(0).str(), "");
            EXPECT_EQ(c.EraseAt(0).str(), "");
        }
        EXPECT_EQ(c.ElementCount(), 0);
    }
}

TEST(StorageFamilies, AListReadInAnyOrderAnswersEveryPosition) {
    // The remembered position must never answer for another one, whatever the walk.
    const Value held = NewCollectionOf("LIST");
    // The cast is not checked at run time; it holds because the class asked for above is LIST.
    ListClassInstance& list = static_cast<ListClassInstance&>(AggregateOf(held));
    for (int i = 0; i < 50; ++i) list.Append(Value(std::to_string(i)));
    // The walk mixes long jumps, steps to either neighbour and the same position twice, so a
    // search that starts from the remembered place is tried in both directions and with no
    // distance at all.
    const int order[] = {0, 49, 25, 26, 24, 3, 47, 10, 10, 11, 48, 1, 30};
    for (int i : order) EXPECT_EQ(list.ElementAt(i).str(), std::to_string(i)) << i;
    // Changes must correct or drop the remembered position. Erasing 10 moves "11" to index 10.
    // Inserting x at 5 moves "5" to index 6, and the prepended p moves it on to 7.
    list.EraseAt(10);
    EXPECT_EQ(list.ElementAt(10).str(), "11");
    list.InsertBefore(5, Value("x"));
    EXPECT_EQ(list.ElementAt(5).str(), "x");
    EXPECT_EQ(list.ElementAt(6).str(), "5");
    list.Prepend(Value("p"));
    EXPECT_EQ(list.ElementAt(7).str(), "5");
    // Keeps indexes 0 to 7, so "5" is now the last element and index 8 lies outside, where the
    // list answers an empty text.
    list.SetElementCount(8);
    EXPECT_EQ(list.ElementAt(7).str(), "5");
    EXPECT_EQ(list.ElementAt(8).str(), "");
}

TEST(StorageFamilies, IndexOfComparesWholeTextsAndInstancesByIdentity) {
    const Value held = NewCollectionOf("VECTOR");
    AggregateClassInstance& c = AggregateOf(held);
    const Value other = NewCollectionOf("VECTOR");
    const Value third = NewCollectionOf("VECTOR");
    // The elements are, by index: a text with a NUL inside, the empty text, an instance, and "ab".
    // The short text comes last so that a comparison stopping at the NUL would find index 0
    // instead of 3.
    c.AppendAll(ValueList{Value(std::string("ab\0c", 4)), Value(""), other, Value(std::string("ab", 2))});
    // Bytes after a NUL count.
    EXPECT_EQ(c.IndexOf(Value(std::string("ab", 2))), 3);
    EXPECT_EQ(c.IndexOf(Value(std::string("ab\0c", 4))), 0);
    // Differs from element 0 only after the NUL, so it must not be found.
    EXPECT_EQ(c.IndexOf(Value(std::string("ab\0d", 4))), -1);
    // An instance matches only itself, and the empty text only the empty text.
    EXPECT_EQ(c.IndexOf(other), 2);
    // Also an empty vector, just like the one held, so comparing by class or content would wrongly
    // match it.
    EXPECT_EQ(c.IndexOf(third), -1);
    EXPECT_EQ(c.IndexOf(Value("")), 1);
}

TEST(StorageFamilies, ReleasingElementsEndsTheirInstancesFirstToLast) {
    for (int f = 0; f < kFamilyCount; ++f) {
        SCOPED_TRACE(kFamilyNames[f]);
        // Declared outside the block because the recorders still write to it when the collection
        // ends at the closing brace.
        std::vector<uint32_t> ended;
        {
            const Value held = NewFamilyMember(static_cast<Family>(f));
            AggregateClassInstance& c = AggregateOf(held);
            for (int i = 0; i < 3; ++i) c.Append(NewRecorder(ended));
            // The numbers are read while all three elements are present; after the shrink, two of
            // them could no longer be asked.
            const std::vector<uint32_t> numbers = NumbersOf(c);
            c.SetElementCount(1);
            // The vector and the list drop the elements at 1 and 2 at once, the earlier one first.
            // The ordered families ignore the new count, so nothing has ended yet.
            if (f < kOrdered) {
                EXPECT_EQ(ended, (std::vector<uint32_t>{numbers[1], numbers[2]}));
            } else {
                EXPECT_TRUE(ended.empty());
            }
        }
        // Whatever the shrink left is released with the collection. Three in total means that no
        // instance was lost and none ended twice.
        EXPECT_EQ(ended.size(), 3u);
    }
}

TEST(StorageFamilies, AnElementsReleaseSeesTheCollectionAlreadyWithoutIt) {
    // A TERMINATE run by an element's release may look at the collection that held it.
    for (int f = 0; f < kFamilyCount; ++f) {
        SCOPED_TRACE(kFamilyNames[f]);
        const Value held = NewFamilyMember(static_cast<Family>(f));
        AggregateClassInstance& c = AggregateOf(held);
        std::vector<int> countsSeen;
        // The watchers hold references to the count list and to the collection, so both must be
        // alive when a watcher ends; Clear sees to that inside this scope.
        for (int i = 0; i < 3; ++i) c.Append(NewWatcher([&] { countsSeen.push_back(c.ElementCount()); }));
        c.Clear();
        // Each release sees 0, not 2, 1, 0: the collection is emptied completely before the first
        // element is let go, so code run by a release cannot reach an element that is about to
        // vanish.
        EXPECT_EQ(countsSeen, (std::vector<int>{0, 0, 0}));
    }
}

TEST(StorageFamilies, ChangingACollectionWhileItsElementsAreComparedIsRefused) {
    // An element whose string form changes the collection it belongs to, as a user TOSTRING could.
    for (int f = 0; f < kFamilyCount; ++f) {
        SCOPED_TRACE(kFamilyNames[f]);
        const Value held = NewFamilyMember(static_cast<Family>(f));
        AggregateClassInstance& c = AggregateOf(held);
        // Stays 0 if nothing is thrown, which fails the check at the end.
        int error = 0;
        try {
            // The ordered families compare while inserting, the others while counting.
            c.Append(Value("a"));
            // Asking this element for its text appends z to the same collection. If that were
            // allowed, the storage could move or grow under the comparison still walking through
            // it.
            c.Append(NewTextInstance([&] {
                c.Append(Value("z"));
                return Value("m");
            }));
            // Reached by the vector and the list, which append without comparing. Counting needs
            // the text of the element m, and that sets off the refused change.
            c.CountOf(Value("a"));
        } catch (const ExecutorException& e) {
            error = e.errorNumber;
        }
        EXPECT_EQ(error, 40);
    }
}
