// A fixture for tests that change the NUMERIC settings or the arithmetic path: every test ends
// with the defaults back, so the next one starts where a program would.
#pragma once

#include <gtest/gtest.h>

#include "values/decimal.h"
#include "values/numeric.h"

class ArithmeticSettingsFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        CurrentArithmeticPath = ArithmeticPath::kFast;
        SetNumericDigits(9);
        SetNumericFuzz(0);
        SetNumericForm(0);
    }
};
