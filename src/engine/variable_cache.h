// Variable lookups remembered by the token or clause that names the variable.
//
// Most variable references in a running program are simple names of the running activation's own
// pool: no exposure, no INTERPRET sharing, no method context. For those, the name is upper-cased
// once and the address of the value is remembered with the pool's stamp, so that the next
// reference is two loads and a compare. Anything else answers null, and the caller takes the
// general way, which also does every trace line and every NOVALUE check.
//
// Compound names written plainly (`a.i`, `m.k.r`) are the other common case. Their stem is
// upper-cased once and its tail table remembered with the compound pool's stamp; each segment is
// folded once, a constant one (beginning with a digit) standing for itself and a variable one
// remembering its own slot, so the tail is put together from texts at hand and a whole-number
// tail goes straight to the table's dense index through its kept number reading. What the
// general way would trace, report or find elsewhere (a dropped compound, a stem default,
// NOVALUE, a segment naming an instance) is left to it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/activation.h"
#include "source/token.h"

namespace variable_cache_detail {
// Classifies the name once: a simple variable (no dot, not beginning with a digit or a dot) gets
// its upper-cased name; SIGL, which has trace rules of its own, goes the general way.
void Prepare(VariableSlotCache& cache, const Value& writtenName);
}  // namespace variable_cache_detail

// A compound name prepared for the remembered lookups.
struct CompoundNameCache {
    Value stem;  // upper-cased, with its dot
    // Each segment: kSimple, a variable's upper-cased name and its remembered slot; kOther, a
    // constant's folded text in upperName.
    std::vector<VariableSlotCache> segments;
    TailTable* tails = nullptr;  // the stem's tail table found last, good while tailsStamp holds
    uint64_t tailsStamp = 0;
};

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

// CachedSimpleSlot where the cache remembers the slot already; null otherwise, and the caller
// takes the way that looks it up. Nothing here is out of line.
inline Value* RememberedSimpleSlot(ActivationContext& activation, const VariableSlotCache& cache) {
    if (cache.kind != VariableSlotCache::kSimple || !cache.slot) return nullptr;
    ActivationContext* owner = SimpleNameOwner(activation);
    return owner && cache.stamp == owner->simplePool.Stamp() ? cache.slot : nullptr;
}

// The stored value of a compound variable (a cache of kind kCompound) in the owner's pools, as
// SimpleNameOwner answered it; null when it is unset, dropped, or the general way must find it.
const Value* CompoundSlotOf(ActivationContext& owner, VariableSlotCache& cache, const Value& writtenName);

// The stored value of the variable that a token names, simple or compound, in the pools of the
// owner SimpleNameOwner answered; null when it is unset or the general way must fetch it.
inline const Value* RememberedSlot(ActivationContext& owner, VariableSlotCache& cache,
                                   const Value& writtenName) {
    if (cache.kind == VariableSlotCache::kNotLooked) variable_cache_detail::Prepare(cache, writtenName);
    if (cache.kind == VariableSlotCache::kSimple) return SlotInPool(owner.simplePool, cache);
    if (cache.kind == VariableSlotCache::kCompound) return CompoundSlotOf(owner, cache, writtenName);
    return nullptr;
}

// Where an assignment to the compound variable stores its value, made when missing; null when
// the general way must store it (not a compound name for the remembered lookups, or
// SimpleNameOwner cannot tell where it lives). Callers leave trace lines to the general way.
Value* CompoundTargetSlot(ActivationContext& activation, VariableSlotCache& cache, const Value& writtenName);

// Whether TRACE I is writing the fetch and assignment lines, which only the general way writes.
inline bool TracesVariableLines(const ActivationContext& activation) {
    return activation.Traces(kAttendTraceIntermediates);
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
