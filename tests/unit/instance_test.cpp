/*
 * Exercises the global instance table: numbering, lookup, lifetime by reference count, and
 * teardown. A Value naming an instance counts as one reference, and the instance ends when the
 * last such Value lets go, while DestroyInstance ends it by number whatever the count.
 * HoldingInstance logs its number as it is destroyed, in a list that lasts as long as the process,
 * so tests look only for their own numbers. They copy an instance's number while it is alive,
 * because the pointer is useless once it has ended.
 */
#include "classes/instance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the numbers of the instances whose destruction ran, in order.
std::vector<uint32_t>& Destroyed() {
    static std::vector<uint32_t> destroyed;
    return destroyed;
}

// Can name another instance through its field, which is how the tests build chains and cycles. The
// field is released after the destructor's body has run, so an outer holder is logged before the
// inner one it kept alive.
class HoldingInstance : public Instance {
  public:
    HoldingInstance() : Instance(nullptr) {}
    ~HoldingInstance() override { Destroyed().push_back(number); }
    Value field;
};

// No Value names the new holder yet, so it stays until a caller wraps it in one or destroys it by
// number.
HoldingInstance* NewHolder() {
    auto* holder = new HoldingInstance();
    RegisterInstance(holder);
    return holder;
}

// Counts instead of merely searching, so that a second destruction shows up as 2.
size_t TimesDestroyed(uint32_t number) {
    size_t times = 0;
    for (uint32_t n : Destroyed()) times += n == number;
    return times;
}

}  // namespace

TEST(InstanceTable, NumbersRiseByOneAndAreNeverReused) {
    Instance* first = CreateInstance(nullptr);
    const uint32_t number = first->number;
    // Numbers start at 1, which leaves 0 free as a number that finds nothing.
    EXPECT_GE(number, 1u);
    EXPECT_EQ(FindInstance(number), first);
    { Value drop(first); }
    EXPECT_EQ(FindInstance(number), nullptr);
    Instance* second = CreateInstance(nullptr);
    EXPECT_EQ(second->number, number + 1);
    Value keep(second);
}

TEST(InstanceTable, FindsNothingForZeroOrUnknownNumbers) {
    EXPECT_EQ(FindInstance(0), nullptr);
    EXPECT_EQ(FindInstance(0xFFFFFFF0u), nullptr);
    DestroyInstance(0xFFFFFFF0u);  // nothing to do
}

TEST(InstanceTable, DisplayNameIsClassBlankHashNumber) {
    Instance* instance = CreateInstance(nullptr);
    instance->className = "LIST";
    Value keep(instance);
    Value name;
    instance->DisplayName(name);
    EXPECT_EQ(name, "LIST #" + std::to_string(instance->number));
    Value text;
    instance->ToString(text);
    EXPECT_EQ(text, name);
}

TEST(InstanceTable, AnUnwrappedInstanceStaysUntilAValueTakesIt) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    // A count of zero does not by itself end an instance. Only a Value letting go of it does, as
    // Clear shows below.
    EXPECT_EQ(instance->refcount, 0);
    EXPECT_EQ(FindInstance(number), instance);
    Value v(instance);
    v.Clear();
    EXPECT_EQ(FindInstance(number), nullptr);
}

TEST(InstanceTable, AFieldKeepsTheInstanceItNamesAlive) {
    HoldingInstance* outer = NewHolder();
    HoldingInstance* inner = NewHolder();
    const uint32_t outerNumber = outer->number, innerNumber = inner->number;
    Value v(outer);
    outer->field = Value(inner);
    // The temporary Value is gone by now, so this one reference is the field's.
    EXPECT_EQ(inner->refcount, 1);
    // Taking a text releases outer; its destruction releases the field, and with it inner. One
    // assignment ends both.
    v = "dropped";
    EXPECT_EQ(FindInstance(outerNumber), nullptr);
    EXPECT_EQ(FindInstance(innerNumber), nullptr);
    EXPECT_EQ(TimesDestroyed(outerNumber), 1u);
    EXPECT_EQ(TimesDestroyed(innerNumber), 1u);
}

TEST(InstanceTable, ValuesReleasedDuringDestructionDisposeNothingTwice) {
    HoldingInstance* self = NewHolder();
    const uint32_t number = self->number;
    self->field = Value(self);  // names itself: a cycle only destruction by number ends
    EXPECT_EQ(self->refcount, 1);
    // As the holder goes, its own field releases the last reference to it, and that release must
    // not start a second destruction.
    DestroyInstance(number);
    EXPECT_EQ(FindInstance(number), nullptr);
    EXPECT_EQ(TimesDestroyed(number), 1u);
    DestroyInstance(number);
    EXPECT_EQ(TimesDestroyed(number), 1u);
}

TEST(InstanceTable, AnInstanceDeletedDirectlyLeavesTheTable) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    // The destructor itself has to take the entry out, or a lookup would return a dangling
    // pointer.
    delete instance;
    EXPECT_EQ(FindInstance(number), nullptr);
}

TEST(InstanceTable, ACountAtOrBelowZeroDisposes) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    Value a(instance);
    instance->refcount = 0;  // as after an unbalanced release
    // Clear lowers the count from 0 to below zero; a test for exactly zero would miss that and
    // leave the instance in place.
    a.Clear();
    EXPECT_EQ(FindInstance(number), nullptr);
}

// Runs in a child process: the teardown ends the run's instance table.
void TearDownSurvivors() {
    HoldingInstance* a = NewHolder();
    HoldingInstance* b = NewHolder();
    HoldingInstance* c = NewHolder();
    a->field = Value(b);  // a and b hold each other
    b->field = Value(a);
    c->field = Value(c);
    // Numbers are copied before the teardown because the pointers dangle after it.
    const std::vector<uint32_t> expected{a->number, b->number, c->number};
    const uint32_t first = a->number;
    DestroyInstanceTable();
    std::vector<uint32_t> ours;  // earlier tests may have left instances behind
    for (uint32_t n : Destroyed()) {
        if (n >= first) ours.push_back(n);
    }
    const bool ok = ours == expected && Instances().empty();
    // The parent process sees only this text and the exit code, so both carry the result.
    std::fprintf(stderr, ok ? "in order\n" : "out of order\n");
    std::exit(ok ? 0 : 1);
}

TEST(InstanceTableDeathTest, TeardownDeletesSurvivorsInNumberOrderOnce) {
    EXPECT_EXIT(TearDownSurvivors(), testing::ExitedWithCode(0), "in order");
}

TEST(InstanceTable, LookupsStayRightAcrossPagesThatEmptyAndFill) {
    // Several pages' worth, most of them dropped again: the survivors are found by number and in
    // ascending order, and the dropped numbers find nothing.
    std::vector<Value> kept;
    std::vector<uint32_t> keptNumbers, droppedNumbers;
    for (int i = 0; i < 5000; ++i) {
        Value v(CreateInstance(nullptr));
        // True for i = 7, 1507, 3007 and 4507, so four of the 5000 survive, far apart in the
        // table.
        if (i % 1500 == 7) {
            keptNumbers.push_back(v.instanceId);
            kept.push_back(v);
        } else {
            droppedNumbers.push_back(v.instanceId);
        }
    }
    for (uint32_t n : droppedNumbers) EXPECT_EQ(FindInstance(n), nullptr);
    std::vector<uint32_t> walked;
    // Each step asks for the first instance at or above the next number. Both ends are bounded by
    // kept numbers, so instances left over from other tests stay out of the walk.
    for (Instance* at = Instances().FirstFrom(keptNumbers.front()); at && at->number <= keptNumbers.back();
         at = Instances().FirstFrom(at->number + 1))
        walked.push_back(at->number);
    EXPECT_EQ(walked, keptNumbers);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(FindInstance(keptNumbers[i])->number, keptNumbers[i]);
}

TEST(InstanceTable, TheLastNumberEndsTheSupplyInsteadOfWrapping) {
    const uint32_t saved = LastInstanceNumber();
    // This leaves a single number, UINT32_MAX. The creation after it must throw, since wrapping
    // would arrive at 0.
    SetLastInstanceNumberForTesting(UINT32_MAX - 1);
    {
        Value last(CreateInstance(nullptr));
        EXPECT_EQ(last.instanceId, UINT32_MAX);
        EXPECT_EQ(FindInstance(UINT32_MAX), FindInstance(last.instanceId));
        testing::internal::CaptureStderr();
        EXPECT_THROW(CreateInstance(nullptr), std::overflow_error);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("instance numbers"), std::string::npos);
    }
    EXPECT_EQ(FindInstance(UINT32_MAX), nullptr);
    // The counter is shared by all tests in the process, and later ones need numbers again.
    SetLastInstanceNumberForTesting(saved);
}
