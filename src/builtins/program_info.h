// The TRACE setting as the TRACE built-in function reads and changes it. The interactive
// debugger and the trace switches read from the environment apply settings the same way.
#pragma once

#include <string_view>

#include "values/value.h"

class ActivationContext;

// The letter a setting names is the character after one optional leading "?". A setting is
// valid when that letter, upper-cased, is one of "ACEFILNOR", or when there is no letter at all
// (the empty text, or "?" alone).
bool IsValidTraceSetting(std::string_view setting);

// "?" while interactive tracing is on, followed by the trace letter.
Value TraceSettingTextOf(const ActivationContext& activation);

// Applies a setting and answers the setting text as it was before. A leading "?" toggles
// interactive tracing; the letter is stored upper-cased, N as F; O also ends interactive
// tracing. The empty text stands for N and "?" alone toggles and keeps the letter. An invalid
// setting changes nothing, so the stored letter is always one of "ACEFILOR".
Value ApplyTraceSetting(ActivationContext& activation, const Value& setting);

// A setting taken from an environment variable (ZAV_EXECTRAC and the trace switches of chilled
// sources): applied when valid; otherwise ignored with one warning line on the error stream
// naming the variable. Answers whether it was applied.
bool ApplyTraceSettingFromEnvironment(ActivationContext& activation, const char* variableName,
                                      const Value& setting);
