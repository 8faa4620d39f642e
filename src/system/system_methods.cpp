/*
 * SortForListing sorts with ListsBefore, the comparison that the listing sets' comparator also
 * asks, so both agree on the order. The other two functions hand a name to the platform and to the
 * STREAM builtin.
 */
#include "system/system_methods.h"

#include <algorithm>

#include "builtins/builtin_bodies.h"
#include "platform/system_info.h"
#include "values/case_folding.h"

bool ListsBefore(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char x = UpperByte(a[i]), y = UpperByte(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Here the names differ at most in case, so the raw bytes decide: "PATH" lists before "Path",
    // as 0x41 is below 0x61, and only identical names tie.
    return a < b;
}

void SortForListing(std::vector<std::string>& items) {
    std::sort(items.begin(), items.end(),
              [](const std::string& a, const std::string& b) { return ListsBefore(a, b); });
}

std::optional<std::string> FullPathOf(const Value& name) {
    if (name.view().find('\0') != std::string_view::npos) return std::nullopt;
    return platform::QualifiedName(name.str());
}

Value StreamDescription(const Value& path, const char* command) {
    ValueList args{path, Value("C"), Value(command)};
    Value description;
    BuiltinStream(description, args);
    return description;
}
