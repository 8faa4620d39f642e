// A form's fields as the exchange sees them: what a field line asks for, which slots take part
// in the Request and Response values, and when OK may be pressed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace companions {

// One field line: kind, caption, default text and tip (the items of its comma list).
struct FieldLine {
    bool input = false;   // first item begins with "I" or "i"
    std::string caption;  // empty: the field stays hidden and takes no part in the exchange
    std::string text;
    std::string tip;  // empty also when the line has fewer than four items
};

FieldLine ParseFieldLine(std::string_view line);

// One slot of the shown form.
struct FormSlot {
    bool shown = false;
    bool input = false;
    std::string text;
};

// OK stays disabled while a shown input is empty. A hidden input cannot be filled in, so it
// does not count.
bool OkAllowed(const std::vector<FormSlot>& slots);

// The shown inputs in slot order, each followed by one TAB ("\t" for a form without any). A
// TAB in a text would split the value, so it is sent as a blank.
std::string EncodeRequest(const std::vector<FormSlot>& slots);
// Part k of the value goes to the k-th shown input, "_" where there is no part k; an empty
// value changes nothing.
void DecodeRequest(std::string_view request, std::vector<FormSlot>& slots);
// Part k goes to the k-th shown output while parts remain.
void DecodeResponse(std::string_view response, std::vector<FormSlot>& slots);

// Fields never hold a TAB: each becomes a blank.
std::string WithoutTabs(std::string_view text);
// A description as shown and printed: without a leading "get " in any case.
std::string WithoutGetPrefix(std::string_view description);

}  // namespace companions
