// ERRORTEXT: the message texts of the error numbers (values/error_numbers.h declares them).
#pragma once

#include "values/error_numbers.h"
