/*
 * Sends method calls to the four sequence classes, VECTOR, STACK, LIST and QUEUE, and checks both
 * the answer and the elements left behind. A case is written as text: ParseCall splits it into a
 * name and arguments, and Send runs it and folds the answer or the error number into an Outcome
 * for comparison. Each table case gets a newly made collection, so no case sees the changes of
 * another. Tests that need the error's wording or a collection as argument call InvokeMethod
 * themselves.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "collection_test_support.h"
#include "values/exception.h"

namespace {

// The order is relied on twice: the values index kClassNames, and those below kList are the two
// classes that behave as vectors on an empty collection. kKindCount ends the loops over all four.
enum Kind { kVector, kStack, kList, kQueue, kKindCount };
const char* const kClassNames[] = {"VECTOR", "STACK", "LIST", "QUEUE"};

Value NewOfKind(Kind kind) {
    return NewCollectionOf(kClassNames[kind]);
}


// "NAME arg arg": blank-separated arguments, "~" an omitted one, "''" the empty text.
struct Call {
    Value name;
    ValueList args;
};

// Words are split at white space, so an argument cannot hold a blank. "ADD 1 ~ 3" gives the name
// ADD and three arguments, the middle one nil, which keeps 3 in third place.
Call ParseCall(const std::string& text) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    Call call{Value(word), {}};
    while (in >> word) {
        if (word == "~") {
            call.args.push_back(NilValue);
        } else {
            call.args.emplace_back(word == "''" ? std::string() : word);
        }
    }
    return call;
}

// The call's answer ("self" for the instance itself, "E<n>" for an error) and the elements after.
struct Outcome {
    std::string answer;
    std::string after;
};

// An error becomes part of the outcome instead of ending the test, so a case can also require that
// a failed call left the elements as they were. Exceptions of another type are not caught and fail
// the test.
Outcome Send(const Value& held, const std::string& text) {
    AggregateClassInstance& collection = AggregateOf(held);
    Call call = ParseCall(text);
    Value result;
    std::string answer;
    try {
        collection.InvokeMethod(result, call.name, call.args);
        // An answer that names the same instance is written as "self"; for other answers the text
        // is taken.
        answer = result.instanceId == held.instanceId ? "self" : result.str();
    } catch (const ExecutorException& e) {
        answer = "E" + std::to_string(e.errorNumber);
    }
    // The elements are read after the call, whether it succeeded or threw.
    return {answer, ElementsOf(collection)};
}

struct MethodCase {
    const char* call;
    const char* answer;
    const char* after;  // the elements a, b, c beforehand
};

}  // namespace

// Positions count from 1. With three elements, position 4 is accepted by INSERTAT and SETAT, which
// then append and answer the empty text, but GETAT and REMOVEAT refuse it with error 40. EXISTS
// answers 0 for a position past the end, yet still fails for 0, which is no position at all. SETAT
// on an existing position answers the element it replaced.
TEST(SequenceMethods, TheGenericMethodsOnEveryFamilyMember) {
    // Splitting ";a;;b;" at ";" gives five elements, as the empty texts at both ends and in the
    // middle are kept; an empty text or an empty delimiter adds nothing. REMOVEMULTIPLE takes a
    // start and a count: 2 2 removes b and c, while 3 2 would reach past the end and fails with
    // error 59 before anything is removed. RESIZE 5 fills up with two empty texts.
    const MethodCase cases[] = {
        {"ADD", "self", "a,b,c"},
        {"ADD 1 ~ 3", "self", "a,b,c,1,->nil<-,3"},
        {"ADDLAST x", "self", "a,b,c,x"},
        {"ADDFIRST x", "self", "x,a,b,c"},
        {"ADDFIRST", "E40", "a,b,c"},
        {"INITIALIZE x y", "", "a,b,c,x,y"},
        {"ADDDELIMITEDSTRING ;a;;b; ;", "self", "a,b,c,,a,,b,"},
        {"ADDDELIMITEDSTRING '' ;", "self", "a,b,c"},
        {"ADDDELIMITEDSTRING x ''", "self", "a,b,c"},
        {"ADDDELIMITEDSTRING x", "E40", "a,b,c"},
        {"INSERTAT 4 x", "", "a,b,c,x"},
        {"INSERTAT 1 x", "4", "x,a,b,c"},
        {"INSERTAT 3 x", "4", "a,b,x,c"},
        {"INSERTAT 5 x", "E40", "a,b,c"},
        {"INSERTAT 0 x", "E40", "a,b,c"},
        {"SETAT 4 x", "", "a,b,c,x"},
        {"SETAT 1 x", "a", "x,b,c"},
        {"SETAT 5 x", "E40", "a,b,c"},
        {"GETAT 3", "c", "a,b,c"},
        {"GETAT 4", "E40", "a,b,c"},
        {"GETAT 1.5", "E40", "a,b,c"},
        {"GETAT", "E40", "a,b,c"},
        {"GETAT 1 2", "E40", "a,b,c"},
        {"EXISTS 3", "1", "a,b,c"},
        {"EXISTS 4", "0", "a,b,c"},
        {"EXISTS 999999999", "0", "a,b,c"},
        {"EXISTS 0", "E40", "a,b,c"},
        {"RESIZE 5", "self", "a,b,c,,"},
        {"RESIZE 1", "self", "a"},
        {"RESIZE 0", "E40", "a,b,c"},
        {"REMOVEAT 2", "b", "a,c"},
        {"REMOVEAT 4", "E40", "a,b,c"},
        {"REMOVEALL", "self", ""},
        {"REMOVEALL x", "E40", "a,b,c"},
        {"REMOVEFIRST", "a", "b,c"},
        {"REMOVELAST", "c", "a,b"},
        {"GETFIRST", "a", "a,b,c"},
        {"GETLAST", "c", "a,b,c"},
        {"EXCHANGE 1 3", "self", "c,b,a"},
        {"EXCHANGE 2 2", "self", "a,b,c"},
        {"EXCHANGE 1 4", "E40", "a,b,c"},
        {"FIND b", "2", "a,b,c"},
        {"FIND B", "0", "a,b,c"},
        {"CONTAINS c", "1", "a,b,c"},
        {"CONTAINS z", "0", "a,b,c"},
        {"COUNT a", "1", "a,b,c"},
        {"COUNT", "E40", "a,b,c"},
        {"SIZE", "3", "a,b,c"},
        {"SIZE 1", "E40", "a,b,c"},
        {"ISEMPTY", "0", "a,b,c"},
        {"ISNONEMPTY", "1", "a,b,c"},
        {"JOIN -", "a-b-c", "a,b,c"},
        {"JOIN ''", "abc", "a,b,c"},
        {"TODELIMITEDSTRING ,", "a,b,c", "a,b,c"},
        {"JOIN", "E40", "a,b,c"},
        {"TOSTRING", "a,b,c", "a,b,c"},
        {"TOSTRING ,", "E40", "a,b,c"},
        {"AVERAGE", "E41", "a,b,c"},
        {"SUM", "E41", "a,b,c"},
        {"MAX", "c", "a,b,c"},
        {"MAX s", "c", "a,b,c"},
        {"MAX x", "E40", "a,b,c"},
        {"MIN", "a", "a,b,c"},
        {"MIN 1", "E40", "a,b,c"},
        {"MAXLENGTH x", "E40", "a,b,c"},
        {"REMOVEMULTIPLE 2 2", "self", "a"},
        {"REMOVEMULTIPLE 3 1", "self", "a,b"},
        {"REMOVEMULTIPLE 1 3", "self", ""},
        {"REMOVEMULTIPLE 3 2", "E59", "a,b,c"},
        {"REMOVEMULTIPLE 4 1", "E59", "a,b,c"},
        {"REMOVEMULTIPLE 999999999 1", "E59", "a,b,c"},
        {"REMOVEMULTIPLE 1 999999999", "E59", "a,b,c"},
        {"REMOVEMULTIPLE 0 1", "E40", "a,b,c"},
        {"REMOVEMULTIPLE 1", "E40", "a,b,c"},
        {"TOSYSTEMQUEUE x", "E40", "a,b,c"},
        {"TOSTEM", "E40", "a,b,c"},
        {"TOSTEM 1x", "E40", "a,b,c"},
        {"TOHTMLSTRING OL", "<OL>\n<LI>a</LI>\n<LI>b</LI>\n<LI>c</LI>\n</OL>", "a,b,c"},
        {"TOHTMLSTRING ~ I", "<UL>\n<I>a</I>\n<I>b</I>\n<I>c</I>\n</UL>", "a,b,c"},
        {"TOHTMLSTRING ''", "E40", "a,b,c"},
        {"TOXMLSTRING a b c", "E40", "a,b,c"},
    };
    for (const MethodCase& c : cases) {
        for (int k = 0; k < kKindCount; ++k) {
            SCOPED_TRACE(std::string(c.call) + " on a " + kClassNames[k]);
            const Value held = NewOfKind(static_cast<Kind>(k));
            // The elements are put in without a method call, so the call under test is the only
            // one the collection has received.
            AggregateOf(held).AppendAll(ValueList{Value("a"), Value("b"), Value("c")});
            const Outcome outcome = Send(held, c.call);
            EXPECT_EQ(outcome.answer, c.answer);
            EXPECT_EQ(outcome.after, c.after);
        }
    }
}

// With elements present, a position past the end is error 40 for all four classes. On an empty
// collection VECTOR and STACK answer GETAT and REMOVEAT with error 59, and LIST and QUEUE with the
// empty text. GETFIRST, GETLAST, REMOVEFIRST and REMOVELAST fail with 59 on all of them.
TEST(SequenceMethods, AnEmptyVectorFailsOnAPositionWhereAListAnswersTheEmptyText) {
    struct EmptyCase {
        const char* call;
        Outcome vector;  // VECTOR and STACK
        Outcome list;    // LIST and QUEUE
    };
    const EmptyCase cases[] = {
        {"GETAT 1", {"E59", ""}, {"", ""}},
        {"GETAT 7", {"E59", ""}, {"", ""}},
        {"REMOVEAT 1", {"E59", ""}, {"", ""}},
        // Empty texts read and stored back: at the count, the store appends.
        {"EXCHANGE 1 1", {"E59", ""}, {"self", ""}},
        {"SETAT 1 x", {"", "x"}, {"", "x"}},
        {"INSERTAT 1 x", {"", "x"}, {"", "x"}},
        {"INSERTAT 2 x", {"E40", ""}, {"E40", ""}},
        {"GETFIRST", {"E59", ""}, {"E59", ""}},
        {"GETLAST", {"E59", ""}, {"E59", ""}},
        {"REMOVEFIRST", {"E59", ""}, {"E59", ""}},
        {"REMOVELAST", {"E59", ""}, {"E59", ""}},
        {"EXISTS 1", {"0", ""}, {"0", ""}},
        {"RESIZE 2", {"self", ","}, {"self", ","}},
        {"ISEMPTY", {"1", ""}, {"1", ""}},
        {"TOSTRING", {"", ""}, {"", ""}},
        {"FIND ''", {"0", ""}, {"0", ""}},
    };
    for (const EmptyCase& c : cases) {
        for (int k = 0; k < kKindCount; ++k) {
            SCOPED_TRACE(std::string(c.call) + " on an empty " + kClassNames[k]);
            const Value held = NewOfKind(static_cast<Kind>(k));
            const Outcome outcome = Send(held, c.call);
            // VECTOR and STACK come before kList in the enumeration and take the vector column.
            const Outcome& expected = k < kList ? c.vector : c.list;
            EXPECT_EQ(outcome.answer, expected.answer);
            EXPECT_EQ(outcome.after, expected.after);
        }
    }
    // EXCHANGE on an empty list stored an empty element.
    const Value list = NewOfKind(kList);
    Send(list, "EXCHANGE 1 1");
    // A list with no elements and one with a single empty text both print as "", so only the count
    // shows that the exchange stored something.
    EXPECT_EQ(AggregateOf(list).ElementCount(), 1);
}

// POP and PULL both take c from the end of a stack, and TOP reads it without removing it. The
// aliases keep the argument checks of the methods they stand for: POP with an argument and
// PUSHFIRST without one are error 40.
TEST(SequenceMethods, StackAndQueueNamesReachTheSameBodies) {
    struct AliasCase {
        Kind kind;
        const char* call;
        const char* answer;
        const char* after;
    };
    const AliasCase cases[] = {
        {kStack, "PUSH x y", "self", "a,b,c,x,y"},
        {kStack, "POP", "c", "a,b"},
        {kStack, "PULL", "c", "a,b"},
        {kStack, "TOP", "c", "a,b,c"},
        {kQueue, "PUSHFIRST x", "self", "x,a,b,c"},
        {kQueue, "PUSHLAST x", "self", "a,b,c,x"},
        {kQueue, "FIRST", "a", "a,b,c"},
        {kQueue, "LAST", "c", "a,b,c"},
        {kQueue, "PULLFIRST", "a", "b,c"},
        {kQueue, "PULLLAST", "c", "a,b"},
        {kQueue, "PUSHFIRST", "E40", "a,b,c"},
        {kStack, "POP x", "E40", "a,b,c"},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " on a " + kClassNames[c.kind]);
        const Value held = NewOfKind(c.kind);
        AggregateOf(held).AppendAll(ValueList{Value("a"), Value("b"), Value("c")});
        const Outcome outcome = Send(held, c.call);
        EXPECT_EQ(outcome.answer, c.answer);
        EXPECT_EQ(outcome.after, c.after);
    }
}

// In each pair the first entry holds the class and the call, and the second the text that the
// error has to contain. POP on a stack is reported as RemoveLast, but under STACK, the class of
// the instance.
TEST(SequenceMethods, ArgumentErrorsNameTheInstancesClassAndAnAliasReportsTheBaseMethod) {
    const std::pair<Kind, const char*> cases[][2] = {
        {{kVector, "INSERTAT 9 x"}, {kVector, "VECTOR^InsertAt"}},
        {{kStack, "POP x"}, {kStack, "STACK^RemoveLast"}},
        {{kQueue, "PUSHFIRST"}, {kQueue, "QUEUE^AddFirst"}},
        {{kList, "ADDSTEM"}, {kList, "LIST^AddStem"}},
    };
    for (const auto& c : cases) {
        // The collection is left empty on purpose of the order of checks: REMOVELAST on an empty
        // stack is error 59, so the 40 expected for "POP x" shows that the arguments are checked
        // first.
        const Value held = NewOfKind(c[0].first);
        Call call = ParseCall(c[0].second);
        Value result;
        try {
            AggregateOf(held).InvokeMethod(result, call.name, call.args);
            // Reached only when the call did not throw; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << c[0].second << ": no error";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, 40);
            EXPECT_NE(e.text.str().find(c[1].second), std::string::npos) << e.text.str();
        }
    }
}

// An element holding a comma is put in quotes, and a quote is doubled and then enclosed, so the
// single character " becomes four quotes. TOSTRING gives the same form as JOIN with a comma.
TEST(SequenceMethods, JoinWithACommaQuotesAsCsvAndSplitsBack) {
    const Value held = NewOfKind(kVector);
    AggregateOf(held).AppendAll(ValueList{Value("a,b"), Value("c"), Value("\"")});
    EXPECT_EQ(Send(held, "JOIN ,").answer, "\"a,b\",c,\"\"\"\"");
    EXPECT_EQ(Send(held, "TOSTRING").answer, "\"a,b\",c,\"\"\"\"");
    const Value copy = NewOfKind(kList);
    Call call = ParseCall("ADDDELIMITEDSTRING");
    call.args = {Value("\"a,b\",c,\"\"\"\""), Value(",")};
    Value result;
    AggregateOf(copy).InvokeMethod(result, call.name, call.args);
    // The elements are printed here without quoting, so the enclosing and doubled quotes are gone:
    // the last element is a single quote again.
    EXPECT_EQ(ElementsOf(AggregateOf(copy)), "a,b,c,\"");
}

// Source and target are the same instance. Emptying the target before reading the source would
// leave nothing after COPYAGGREGATE, and ADDAGGREGATE has to stop after the two elements present
// at the start, although the collection grows while they are added.
TEST(SequenceMethods, CopyingACollectionOntoItselfKeepsItsElements) {
    for (int k = 0; k < kKindCount; ++k) {
        SCOPED_TRACE(kClassNames[k]);
        const Value held = NewOfKind(static_cast<Kind>(k));
        AggregateOf(held).AppendAll(ValueList{Value("a"), Value("b")});
        ValueList args{held};
        Value result;
        AggregateOf(held).InvokeMethod(result, Value("COPYAGGREGATE"), args);
        EXPECT_EQ(ElementsOf(AggregateOf(held)), "a,b");
        AggregateOf(held).InvokeMethod(result, Value("ADDAGGREGATE"), args);
        EXPECT_EQ(ElementsOf(AggregateOf(held)), "a,b,a,b");
    }
}
