// The SYSTEM class: the machine's name and its drives (the mounted file systems).
#pragma once

#include <string_view>

#include "system/system_methods.h"

// GETDRIVES, INITIALIZE and TOSTRING; a name not there goes to the universal methods.
const SystemMethod<NoState>* FindSystemClassMethod(std::string_view upperName);
