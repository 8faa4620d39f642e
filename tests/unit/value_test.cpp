#include <gtest/gtest.h>

#include "classes/instance.h"
#include "values/value.h"

TEST(Value, CopiesShareTextAndCountInstanceReferences) {
    Instance* instance = CreateInstance(nullptr);
    uint32_t number = instance->number;
    {
        Value a(instance);
        EXPECT_EQ(instance->refcount, 1);
        Value b(a);
        EXPECT_EQ(instance->refcount, 2);
        b = b;
        EXPECT_EQ(instance->refcount, 2);
    }
    EXPECT_EQ(FindInstance(number), nullptr);
}
