// The postfix form that expression parsing leaves in a clause, and the tests the evaluator uses
// to read it.
//
// Element forms, in output order:
//   operand                     a symbol, number or string token as scanned
//   a b op                      a binary operator (codes 0 to 24, "~" included) after both operands
//   a op                        a prefix operator (prefixMark set) after its operand
//   a <index> i [               an index group: the indexed operand, an index marker, the index
//                               expression, then the "[" token itself (LeftBracket)
//   <args> x , y call           a call group: an argument marker, the arguments separated by ","
//                               tokens, then the call token ("(" followed by the name)
// Nothing of a plain parenthesis stays in the list, only the inner expression.
#pragma once

#include "source/token.h"

// "+", "-", "\", "^", "~" and the not sign as one-character tokens, and "^^".
bool IsPrefixOperatorToken(const Token& token);
// The marker that opens an index group: a program-made "]" that is no operator.
bool IsIndexMarker(const Token& token);
// The marker that opens a call group: a program-made ")".
bool IsArgumentMarker(const Token& token);
