// The message text of every REXX error number the interpreter uses, shared by ERRORTEXT, the
// condition descriptions and the syntax reports.
#pragma once

inline constexpr int kErrorTextCount = 63;

// Indexed by error number 0 to 62; numbers with no message hold "".
extern const char* const ErrorTextTable[kErrorTextCount];

// The text of any error number: "" for a number outside the table.
const char* ErrorTextFor(int errorNumber);
