// Activations for tests of the engine's state: an ActivationContext is never built alone, so
// tests use this thin derived frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/activation.h"

class TestActivation : public ActivationContext {
  public:
    explicit TestActivation(const char* activationName = "TEST", bool externalProgram = false)
        : ActivationContext(Value(activationName), nullptr, externalProgram) {}
    explicit TestActivation(InterpretTag tag) : ActivationContext(tag) {}
};

// Every test starts and ends with no activation.
class ActivationFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CurrentActivation, nullptr); }
    void TearDown() override { EXPECT_EQ(CurrentActivation, nullptr); }
};

inline Value Fetch(ActivationContext& activation, const char* name, bool novalue = false) {
    Value result;
    activation.FetchVariable(result, Value(name), true, novalue);
    return result;
}
