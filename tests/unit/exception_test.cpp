/*
 * Checks that an ExecutorException keeps its condition, number and text, and that a text naming an
 * instance holds one count on it for each living copy of the exception.
 */
#include "values/exception.h"

#include <gtest/gtest.h>

#include "classes/instance.h"

TEST(ExecutorException, ANullTextIsEmpty) {
    ExecutorException e(kConditionSyntax, 15, static_cast<const char*>(nullptr));
    // Written as a number on purpose: this pins the value of kConditionSyntax.
    EXPECT_EQ(e.category, 7);
    EXPECT_EQ(e.errorNumber, 15);
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(e.detail, "");
    EXPECT_EQ(e.extra, nullptr);
}

TEST(ExecutorException, CarriesItsTextWhenThrownByValue) {
    try {
        throw ExecutorException(kConditionSyntax, 42, "Divide by zero");
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_EQ(e.errorNumber, 42);
        EXPECT_EQ(e.text, "Divide by zero");
    }
}

TEST(ExecutorException, CopiesCountTheInstancesTheirTextsName) {
    Instance* instance = CreateInstance(nullptr);
    // Read now, because the instance is gone by the last check.
    const uint32_t number = instance->number;
    {
        ExecutorException original(kConditionObjection, 40, Value(instance));
        EXPECT_EQ(instance->refcount, 1);
        {
            ExecutorException copy(original);
            EXPECT_EQ(instance->refcount, 2);
            // Self-assignment must leave the count balanced.
            copy = copy;
            EXPECT_EQ(instance->refcount, 2);
            EXPECT_EQ(copy.text.instanceId, number);
        }
        EXPECT_EQ(instance->refcount, 1);
    }
    EXPECT_EQ(FindInstance(number), nullptr);
}
