/*
 * Parses field lines and converts between a form's slots and the TAB-separated text exchanged with
 * the script. Encoding and decoding walk the slots in the same order with the same filter, shown
 * inputs for the request and shown outputs for the response, so position alone ties a part to its
 * slot.
 */
#include "formassist/form_fields.h"

#include <algorithm>

#include "common/split_string_array.h"
#include "values/case_folding.h"

namespace companions {

FieldLine ParseFieldLine(std::string_view line) {
    CSplitStringArray items;
    items.SplitCommaList(line, -1);
    FieldLine field;
    // Both emptiness tests must come before the character is read.
    field.input = !items.empty() && !items[0].empty() && UpperByte(items[0][0]) == 'I';
    if (items.size() >= 2) field.caption = items[1];
    if (items.size() >= 3) field.text = items[2];
    if (items.size() >= 4) field.tip = items[3];
    return field;
}

bool OkAllowed(const std::vector<FormSlot>& slots) {
    return std::none_of(slots.begin(), slots.end(),
                        [](const FormSlot& slot) { return slot.shown && slot.input && slot.text.empty(); });
}

std::string EncodeRequest(const std::vector<FormSlot>& slots) {
    std::string request;
    bool first = true;
    for (const FormSlot& slot : slots) {
        if (!slot.shown || !slot.input) continue;
        if (!first) request += '\t';
        request += WithoutTabs(slot.text);
        first = false;
    }
    // Inputs "a" and "b" give "a\tb\t". Without inputs the lone TAB keeps the request from being
    // empty, which DecodeRequest would skip.
    request += '\t';
    return request;
}

void DecodeRequest(std::string_view request, std::vector<FormSlot>& slots) {
    if (request.empty()) return;
    CSplitStringArray parts;
    parts.SplitTabs(request);
    size_t k = 0;
    for (FormSlot& slot : slots) {
        if (!slot.shown || !slot.input) continue;
        // The filler is not empty, so a missing part does not by itself make OkAllowed refuse.
        slot.text = k < parts.size() ? parts[k] : "_";
        ++k;
    }
}

void DecodeResponse(std::string_view response, std::vector<FormSlot>& slots) {
    CSplitStringArray parts;
    parts.SplitTabs(response);
    size_t k = 0;
    for (FormSlot& slot : slots) {
        // Tested before each slot, this keeps the index below in range; later outputs keep their
        // text.
        if (k == parts.size()) return;
        if (!slot.shown || slot.input) continue;
        slot.text = parts[k++];
    }
}

std::string WithoutTabs(std::string_view text) {
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), '\t', ' ');
    return plain;
}

std::string WithoutGetPrefix(std::string_view description) {
    // "GET name" becomes "name", and "get " alone becomes empty.
    if (description.size() >= 4 && EqualsIgnoringCase(description.substr(0, 4), "get "))
        description.remove_prefix(4);
    return std::string(description);
}

}  // namespace companions
