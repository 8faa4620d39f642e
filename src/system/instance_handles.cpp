/*
 * Issues, resolves and releases the texts that stand for instance numbers. Two maps mirror each
 * other, one for reusing an issued text and one for resolving it, so every change must touch both.
 */
#include "system/instance_handles.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "classes/instance.h"
#include "platform/clock.h"

namespace {

// A handle is in both maps or in neither; the texts issued and not released are the keys of
// numberByHandle.
struct InstanceHandleTables {
    std::map<uint32_t, std::string> handleByNumber;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, uint32_t, std::less<>> numberByHandle;
};

// Never destroyed: an instance released while static objects are torn down still finds the
// tables.
InstanceHandleTables& Tables() {
    static auto* tables = new InstanceHandleTables();
    return *tables;
}

// The size test comes first because front and back are undefined on an empty text.
bool HasHandleShape(std::string_view text) {
    return text.size() >= 2 && text.front() == '}' && text.back() == '{';
}

}  // namespace

Value& MakeInstanceHandle(Value& result, uint32_t number) {
    InstanceHandleTables& tables = Tables();
    auto issued = tables.handleByNumber.find(number);
    if (issued != tables.handleByNumber.end()) {
        result = issued->second;
        return result;
    }
    char text[32];
    // Number 12 at tick 345 gives "{12-345}", reversed to "}543-21{". The number within keeps the
    // texts of two instances apart.
    std::snprintf(text, sizeof text, "{%u-%u}", number, platform::CurrentClock().Ticks());
    std::string handle(text);
    handle.assign(handle.rbegin(), handle.rend());
    tables.numberByHandle.emplace(handle, number);
    tables.handleByNumber.emplace(number, handle);
    result = handle;
    return result;
}

// 0 means no instance, so it can't serve as an instance's number.
uint32_t InstanceNumberByHandle(std::string_view text) {
    if (!HasHandleShape(text)) return 0;
    const InstanceHandleTables& tables = Tables();
    auto found = tables.numberByHandle.find(text);
    return found == tables.numberByHandle.end() ? 0 : found->second;
}

Instance* FindInstanceByHandle(std::string_view text) {
    const uint32_t number = InstanceNumberByHandle(text);
    return number == 0 ? nullptr : FindInstance(number);
}

void ReleaseInstanceHandle(std::string_view text) {
    if (!HasHandleShape(text)) return;
    InstanceHandleTables& tables = Tables();
    auto found = tables.numberByHandle.find(text);
    if (found == tables.numberByHandle.end()) return;
    // This must come first: erasing found ends the entry that holds the number.
    tables.handleByNumber.erase(found->second);
    tables.numberByHandle.erase(found);
}
