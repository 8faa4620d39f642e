// Handle texts by which outside libraries name interpreter instances in their calls back. A
// library is never handed a bare instance number, which any text could name by accident: it gets
// a text that begins with "}" and ends with "{" (the reverse of "{number-ticks}"), and only texts
// of that shape, issued and not yet released, are ever resolved.
#pragma once

#include <cstdint>
#include <string_view>

#include "values/value.h"

class Instance;

// The instance's handle text: the one issued before while it is not released, else a new one
// made with the tick count of this moment.
Value& MakeInstanceHandle(Value& result, uint32_t number);
// The number the handle names; 0 for a text of another shape, one never issued, or one released.
uint32_t InstanceNumberByHandle(std::string_view text);
// The live instance the handle names; null where InstanceNumberByHandle answers 0, and also once
// that instance has ended (the handle stays issued until it is released).
Instance* FindInstanceByHandle(std::string_view text);
// Forgets the handle: afterwards it resolves to nothing, and the number gets a new text when one
// is asked for. Nothing for a text that is not an issued handle.
void ReleaseInstanceHandle(std::string_view text);
