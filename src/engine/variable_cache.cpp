#include "engine/variable_cache.h"

#include "values/chars.h"

namespace variable_cache_detail {

void Prepare(VariableSlotCache& cache, const Value& writtenName) {
    cache.kind = VariableSlotCache::kOther;
    const std::string_view name = writtenName.view();
    if (name.empty() || writtenName.instanceId != 0) return;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if ((first >= '0' && first <= '9') || first == '.') return;
    for (const char c : name) {
        if (c == '.' || !IsSymbolCharacter(static_cast<unsigned char>(c))) return;
    }
    Value upper = UpperName(writtenName);
    if (upper.view() == "SIGL") return;
    cache.upperName = std::move(upper);
    cache.kind = VariableSlotCache::kSimple;
}

}  // namespace variable_cache_detail
