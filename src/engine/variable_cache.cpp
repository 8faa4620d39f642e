#include "engine/variable_cache.h"

#include "values/chars.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A compound name for the remembered lookups: a stem, then segments that are none of them empty
// (no ".." and no dot at the end), symbol characters throughout.
bool IsPlainCompoundName(std::string_view name, size_t firstDot) {
    if (firstDot + 1 == name.size()) return false;
    for (size_t i = firstDot; i < name.size(); ++i) {
        if (name[i] == '.' && (i + 1 == name.size() || name[i + 1] == '.')) return false;
    }
    return true;
}

CompoundNameCache* BuildCompound(const Value& writtenName) {
    const std::string_view name = writtenName.view();
    const size_t dot = name.find('.');
    auto* compound = new CompoundNameCache;
    compound->stem = UpperName(Value(name.substr(0, dot + 1)));
    for (size_t start = dot + 1; start <= name.size();) {
        size_t end = name.find('.', start);
        if (end == std::string_view::npos) end = name.size();
        VariableSlotCache& segment = compound->segments.emplace_back();
        segment.upperName = UpperName(Value(name.substr(start, end - start)));
        segment.kind = IsDigit(name[start]) ? VariableSlotCache::kOther : VariableSlotCache::kSimple;
        start = end + 1;
    }
    return compound;
}

CompoundNameCache* CompoundOf(VariableSlotCache& cache, const Value& writtenName) {
    if (cache.kind == VariableSlotCache::kNotLooked) variable_cache_detail::Prepare(cache, writtenName);
    if (cache.kind != VariableSlotCache::kCompound) return nullptr;
    if (!cache.compound) cache.compound = BuildCompound(writtenName);
    return cache.compound;
}

// The text a segment stands for now: its variable's value when that is set, else its own
// folded name; null for a value naming an instance, which the general way handles.
const Value* SegmentText(VariablePool& pool, VariableSlotCache& segment) {
    if (segment.kind != VariableSlotCache::kSimple) return &segment.upperName;
    const Value* value = SlotInPool(pool, segment);
    if (!value) return &segment.upperName;
    return value->instanceId == 0 ? value : nullptr;
}

// The tail table's entry of a tail held as a value (whose kept reading may tell a number) or
// put together as a text; made when missing if `make`.
Value* TailEntry(TailTable& tails, const Value& tail, bool make) {
    return make ? &tails.FindOrAddTail(tail) : tails.FindTail(tail);
}
Value* TailEntry(TailTable& tails, std::string_view dottedTail, bool make) {
    return make ? &tails.FindOrAddDotted(dottedTail) : tails.FindDotted(dottedTail);
}

// Segment texts are short: a plain loop beats a library copy on them.
void CopyText(char* to, const Value& text) {
    const char* from = text.data();
    for (size_t i = 0, n = text.size(); i < n; ++i) to[i] = from[i];
}

// Calls use(tail) with the tail the segments make now, a Value for a single segment, else a view
// of a text put together on the stack (holding a dot); null when the general way must derive it.
template <typename Use>
Value* WithTail(VariablePool& pool, CompoundNameCache& compound, Use&& use) {
    std::vector<VariableSlotCache>& segments = compound.segments;
    if (segments.size() == 1) {
        const Value* text = SegmentText(pool, segments[0]);
        return text ? use(*text) : nullptr;
    }
    char buffer[128];
    size_t length = 0;
    for (size_t k = 0; k < segments.size(); ++k) {
        const Value* text = SegmentText(pool, segments[k]);
        if (!text || length + text->size() + 1 > sizeof buffer) return nullptr;
        // A dot before every segment but the first, whatever the texts: empty ones included.
        if (k != 0) buffer[length++] = '.';
        CopyText(buffer + length, *text);
        length += text->size();
    }
    return use(std::string_view(buffer, length));
}

// The stem's tail table in the pool through the remembered address; made when missing if
// `make`, else null then.
TailTable* StemTails(CompoundPool& pool, CompoundNameCache& compound, bool make) {
    if (compound.tails && compound.tailsStamp == pool.Stamp()) return compound.tails;
    TailTable* tails = make ? &pool.TailsFor(compound.stem.view()) : pool.TailsOf(compound.stem.view());
    if (tails) {
        compound.tails = tails;
        compound.tailsStamp = pool.Stamp();
    }
    return tails;
}

}  // namespace

namespace variable_cache_detail {

void Prepare(VariableSlotCache& cache, const Value& writtenName) {
    cache.kind = VariableSlotCache::kOther;
    const std::string_view name = writtenName.view();
    if (name.empty() || writtenName.instanceId != 0) return;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if ((first >= '0' && first <= '9') || first == '.') return;
    size_t firstDot = std::string_view::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '.') {
            if (firstDot == std::string_view::npos) firstDot = i;
        } else if (!IsSymbolCharacter(static_cast<unsigned char>(c))) {
            return;
        }
    }
    if (firstDot != std::string_view::npos) {
        if (IsPlainCompoundName(name, firstDot)) {
            cache.compound = nullptr;
            cache.kind = VariableSlotCache::kCompound;
        }
        return;
    }
    Value upper = UpperName(writtenName);
    if (upper.view() == "SIGL") return;
    cache.upperName = std::move(upper);
    cache.kind = VariableSlotCache::kSimple;
}

}  // namespace variable_cache_detail

void ReleaseCompoundNameCache(CompoundNameCache* compound) noexcept {
    delete compound;
}

const Value* CompoundSlotOf(ActivationContext& owner, VariableSlotCache& cache, const Value& writtenName) {
    CompoundNameCache* compound = CompoundOf(cache, writtenName);
    if (!compound) return nullptr;
    TailTable* tails = StemTails(owner.compoundPool, *compound, false);
    if (!tails) return nullptr;
    const Value* found = WithTail(owner.simplePool, *compound,
                                  [tails](const auto& tail) { return TailEntry(*tails, tail, false); });
    // A dropped variable's marker hides the stem default, which the general way answers with.
    if (!found || found->view() == NilValue.view()) return nullptr;
    return found;
}

Value* CompoundTargetSlot(ActivationContext& activation, VariableSlotCache& cache, const Value& writtenName) {
    if (cache.kind != VariableSlotCache::kCompound && cache.kind != VariableSlotCache::kNotLooked)
        return nullptr;
    ActivationContext* owner = SimpleNameOwner(activation);
    if (!owner) return nullptr;
    CompoundNameCache* compound = CompoundOf(cache, writtenName);
    if (!compound) return nullptr;
    return WithTail(owner->simplePool, *compound, [&](const auto& tail) {
        return TailEntry(*StemTails(owner->compoundPool, *compound, true), tail, true);
    });
}
