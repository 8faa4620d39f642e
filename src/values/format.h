// FORMAT: a number laid out with given places before and after the point, optionally in
// exponential notation.
#pragma once

#include <string_view>

#include "values/value.h"

// Each of the four integers is -1 when omitted. Errors are SYNTAX 41.
Value& NumberFormat(Value& result, std::string_view number, int before, int after, int expp, int expt);
