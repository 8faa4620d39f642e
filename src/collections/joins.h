// Joining the elements of a collection into one text: with a delimiter between them, and with
// comma-separated quoting when the delimiter is the comma (which the comma mode of the
// delimited-string splitter reads back).
#pragma once

#include "values/value.h"

class AggregateClassInstance;

// The texts of the Values with the delimiter between them (a comma: JoinDelimitedString).
// Unless `append`, the output is emptied first. A Value naming an instance gives its own text.
Value& JoinValues(const ValueList& values, Value& output, const Value& delimiter, bool append);
// The comma-separated join: a text holding the delimiter or a double quote is enclosed in double
// quotes with its double quotes doubled; every other text stands as it is.
Value& JoinDelimitedString(const ValueList& values, Value& output, char delimiter, bool append);

// An element's text in a join, a stem or the data queue: a live instance's string form (its
// TOSTRING), the invalid-instance report for an instance that has ended (OBJECTION 52 when
// that trap is on), else its own text.
Value PlainElementText(const Value& element, const Value& methodName);

// JOIN and TODELIMITEDSTRING of the sequence collections: one required delimiter argument,
// checked under the method name; the plain element texts in the collection's order joined by it.
void JoinSequenceElements(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          const Value& methodName);
