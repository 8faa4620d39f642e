// Whole-number arithmetic in 64 bits, for the operators and the DO step.
//
// Most arithmetic in programs is on whole numbers. Written plainly (an optional minus sign and
// at most eighteen digits, no more than NUMERIC DIGITS) their sums and differences are known
// exactly in 64 bits (products when they do not overflow), and a result that still fits in
// DIGITS needs no rounding, so it is written the way the decimal arithmetic writes it.
// Everything else, and every error, answers false and goes the general way.
#pragma once

#include "values/value.h"

// The binary operators + - * / % // and the six non-strict comparisons (the last under FUZZ 0).
bool TryWholeNumberBinary(Value& result, int code, const Value& left, const Value& right);
// Prefix + and -.
bool TryWholeNumberPrefix(Value& result, int code, const Value& operand);
