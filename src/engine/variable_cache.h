// Simple-variable lookups remembered by the token or clause that names the variable.
//
// Most variable references in a running program are simple names of the running activation's own
// pool: no exposure, no INTERPRET sharing, no method context. For those, the name is upper-cased
// once and the address of the value is remembered with the pool's stamp, so that the next
// reference is two loads and a compare. Anything else answers null, and the caller takes the
// general way, which also does every trace line and every NOVALUE check.
#pragma once

#include <string_view>

#include "engine/activation.h"
#include "source/token.h"

namespace variable_cache_detail {
// Classifies the name once: a simple variable (no dot, not beginning with a digit or a dot) gets
// its upper-cased name; SIGL, which has trace rules of its own, goes the general way.
void Prepare(VariableSlotCache& cache, const Value& writtenName);
}  // namespace variable_cache_detail

// The activation whose simple pool holds every simple name the given one uses: itself, or the
// activation it shares variables with (a routine without PROCEDURE, an INTERPRET text); null
// when names can be exposed or belong to a method's pools, which only the general lookup decides.
inline ActivationContext* SimpleNameOwner(ActivationContext& activation) {
    if (MethodContextStacks::TopClassContext() != nullptr) return nullptr;
    ActivationContext* scope = &activation;
    while (scope->sharesCallerVariables && scope->caller) scope = scope->caller;
    return scope->exposedNames.empty() ? scope : nullptr;
}

// The stored value of the cache's simple name (already prepared) in the pool, or null when it
// is unset there.
inline Value* SlotInPool(VariablePool& pool, VariableSlotCache& cache) {
    const uint64_t stamp = pool.Stamp();
    if (cache.slot && cache.stamp == stamp) return cache.slot;
    Value* slot = pool.Find(cache.upperName.view());
    if (slot) {
        cache.slot = slot;
        cache.stamp = stamp;
    }
    return slot;
}

// The stored value of the simple variable, or null: the variable is unset, the name is not a
// simple one, or SimpleNameOwner cannot tell where it lives.
inline Value* CachedSimpleSlot(ActivationContext& activation, VariableSlotCache& cache,
                               const Value& writtenName) {
    if (cache.kind == VariableSlotCache::kNotLooked) variable_cache_detail::Prepare(cache, writtenName);
    if (cache.kind != VariableSlotCache::kSimple) return nullptr;
    ActivationContext* owner = SimpleNameOwner(activation);
    return owner ? SlotInPool(owner->simplePool, cache) : nullptr;
}

// Whether TRACE I is writing the fetch and assignment lines, which only the general way writes.
inline bool TracesVariableLines(const ActivationContext& activation) {
    return activation.traceSuppressCount < 1 && activation.traceLetter == 'I';
}

// Fetches a simple variable through the cache; false when the general way must do it.
inline bool FetchThroughCache(ActivationContext& activation, VariableSlotCache& cache, const Value& name,
                              Value& out) {
    if (TracesVariableLines(activation)) return false;
    const Value* slot = CachedSimpleSlot(activation, cache, name);
    if (!slot) return false;
    out = *slot;
    return true;
}

// Changes a simple variable that is already set through the cache; false when the general way
// must store it (also for the trace lines of ARG, PARSE and PULL under TRACE R, which callers
// of this never are).
inline bool StoreThroughCache(ActivationContext& activation, VariableSlotCache& cache, const Value& name,
                              const Value& value) {
    if (TracesVariableLines(activation)) return false;
    Value* slot = CachedSimpleSlot(activation, cache, name);
    if (!slot) return false;
    *slot = value;
    return true;
}
