// Hexadecimal and bit-string literals. Value::ResolveLiteral (value.h) is defined with these.
#pragma once

#include "values/value.h"

// The text begins with a quote; groups of digits separated by blanks or tabs run up to the
// next quote or the end, every group after the first holding an even number of hexadecimal
// digits (a multiple of 4 bits for NormalizeBinaryLiteral). A valid text becomes "'%s'X"
// ("'%s'B") with the digits joined and upper-cased, hexadecimal ones padded to an even count;
// an invalid one is left as it was and the answer is false.
bool NormalizeHexLiteral(Value& text);
bool NormalizeBinaryLiteral(Value& text);

// Append the bytes of a literal shaped 'digits'X ('digits'B, bits zero-padded in front to
// whole bytes) to output. False, with output unchanged, for an invalid literal.
bool HexLiteralToBytes(Value& output, const Value& literal);
bool BinaryLiteralToBytes(Value& output, const Value& literal);
