/*
 * Stores variables and resolves names to them. Simple variables and stem defaults live in flat
 * pools, compound variables in a pool that leads from the stem to a table of tails. An operation
 * folds the name to upper case, derives the tail from variable values when asked, climbs through
 * the callers while the name is exposed or the scope is shared, and only then picks the pool,
 * which inside a method may belong to the instance or class. A fetch that finds nothing yields the
 * name itself unless a NOVALUE trap is on. Dropped compound variables keep a marker entry that
 * hides the stem's default.
 */
#include "engine/variable_pool.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/clause.h"
#include "values/case_folding.h"

// --- Containers ----------------------------------------------------------------------------

void VariablePool::Set(std::string_view name, const Value& value) {
    entries_.FindOrAdd(name, [&] { return Value(name); }) = value;
}

// Same as above, but a new entry takes the given Value as its key instead of building one from the
// bytes.
void VariablePool::Set(const Value& name, const Value& value) {
    entries_.FindOrAdd(name.view(), [&] { return name; }) = value;
}

bool VariablePool::Erase(std::string_view name) {
    // The erased value is moved into this local and released on return, when the table has
    // finished its own work.
    Value removed;
    return entries_.Erase(name, &removed);
}

void VariablePool::Clear() {
    // Swapping first means the pool is already empty while the old values are being released.
    NameMap released;
    released.swap(entries_);
}

// A short tail's word is its bytes in memory order, which TailTable::Slot::Tail() reads back.
static_assert(std::endian::native == std::endian::little);

namespace {
// The bytes of a text of at most eight bytes as one word, zero-padded, without a loop: two
// overlapping loads cover four to eight bytes, three single bytes cover one to three.
uint64_t ShortTextWord(const char* p, size_t n) {
    // For "ABCDEF" (n = 6) low holds ABCD and high holds CDEF. Shifting high by 16 bits puts C and
    // D over the same bytes of low, so the OR changes nothing there and adds E and F. With n = 4
    // the shift is 0 and both loads are the same.
    if (n >= 4) {
        uint32_t low = 0;
        uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | (static_cast<uint64_t>(high) << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    const auto byte = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
    // The middle index n / 2 and the last index n - 1 may coincide: one byte gives 0, 0, 0, two
    // bytes give 0, 1, 1 and three give 0, 1, 2. Repeated bytes land on the same place, so the OR
    // stays correct.
    return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
}
}  // namespace

// Builds what a probe compares: a tag with 32 hash bits above and the tail's length below, plus
// the packed word for a short tail. The key only views the text, so the tail must outlive it. The
// length has to fit in 32 bits, or it would spill into the hash half.
TailTable::Key::Key(std::string_view tail) : text(tail) {
    uint64_t hash;
    if (tail.size() <= kInlineTail) {
        word = ShortTextWord(tail.data(), tail.size());
        // The length is mixed in because zero padding gives "A" and "A" followed by a zero byte
        // the same word.
        hash = word ^ (tail.size() * 0x9E3779B97F4A7C15ull);
    } else {
        hash = NameHash()(tail);
    }
    // Slots are chosen by the high half, so every bit of the tail must reach it.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    hash &= 0xFFFFFFFF00000000ull;
    // Tag 0 marks a free slot, so a hash of 0 is replaced by 1 in the upper half. The empty tail
    // needs this: its word and length are 0, the mixing keeps 0, and the tag becomes 1 << 32.
    tag = (hash ? hash : 1ull << 32) | tail.size();
}

// Slots are raw memory from calloc, so the Values in them have to be destroyed by hand before the
// block is freed. A free slot holds no constructed Value and must be skipped. Tails longer than
// kInlineTail own a separate character array.
TailTable::~TailTable() {
    for (size_t i = 0; i < capacity_; ++i) {
        Slot& slot = slots_[i];
        if (slot.tag == 0) continue;
        if (slot.Length() > kInlineTail) delete[] slot.tail.text;
        slot.value().~Value();
    }
    std::free(slots_);
}

// Accepts only the spelling that NumberTail would produce, because the dense array keeps the index
// and not the text. "0" and "17" pass; "", "017" and "1A" fail and are stored as ordinary tails.
// The index is written only on success.
bool TailTable::NumberIndex(std::string_view tail, size_t& index) {
    const size_t n = tail.size();
    if (n == 0 || n >= kNumberText || (tail[0] == '0' && n > 1)) return false;
    size_t value = 0;
    for (char c : tail) {
        // A character below '0' wraps round to a huge unsigned number, so the single test against
        // 9 rejects characters on both sides of the digits.
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    index = value;
    return true;
}

// Writes the digits backwards from the end of the caller's buffer: 305 stores 5, then 0, then 3.
// The returned view points into that buffer and is valid only as long as it is. The loop body runs
// once even for 0, which gives "0".
std::string_view TailTable::NumberTail(size_t index, char (&text)[kNumberText]) {
    char* end = text + kNumberText;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    return {at, static_cast<size_t>(end - at)};
}

// Enlarges the dense array by doubling until the index fits. Numbers already in the hashed part
// are not moved over; FindOrAddAt looks for them there.
void TailTable::WidenDense(size_t index) {
    size_t capacity = std::max(denseCapacity_ * 2, kDenseMargin);
    while (capacity <= index) capacity *= 2;
    std::unique_ptr<Value[]> values(new Value[capacity]);
    // One presence bit per element, all clear at first. The word count is capacity / 64, so
    // capacities must be multiples of 64 for the last elements to have a bit. Both arrays are
    // allocated before any value moves, so a failed allocation leaves the table as it was.
    std::unique_ptr<uint64_t[]> present(new uint64_t[capacity / 64]());
    for (size_t i = 0; i < denseCapacity_; ++i) {
        if (IsPresent(i)) values[i] = std::move(dense_[i]);
    }
    // Eight elements share a byte, hence the division. The test avoids copying from a null pointer
    // on the first widening.
    if (denseCapacity_) std::memcpy(present.get(), present_.get(), denseCapacity_ / 8);
    dense_ = std::move(values);
    present_ = std::move(present);
    denseCapacity_ = capacity;
}

// A tail that is no number goes to the hashed part. A number goes to the dense array if its index
// fits or the array may be widened for it, otherwise it is hashed as well. One tail must never
// have an entry in both parts, which the checks below ensure.
Value& TailTable::FindOrAddAt(std::string_view tail, bool number, size_t index) {
    if (!number) return FindOrAddHashed(tail);
    // Widening is allowed only while the index stays in proportion to the number of entries, so
    // that one large number does not cause a huge array. With size() at 100 the index must be
    // below 200 plus kDenseMargin.
    if (index >= denseCapacity_ && index < 2 * size() + kDenseMargin) WidenDense(index);
    if (index >= denseCapacity_) {
        const size_t before = count_;
        Value& value = FindOrAddHashed(tail);
        // The counter rises only when an entry was really added. While it is 0, a missing dense
        // index can be added without a probe of the hashed part.
        if (count_ != before) ++hashedNumbers_;
        return value;
    }
    if (!IsPresent(index)) {
        if (hashedNumbers_ != 0) {
            // This number may have been hashed while its index was out of range, before the array
            // grew past it. Its old entry goes on serving the tail; marking the dense element
            // present would create a second variable of the same name.
            if (Value* hashed = FindHashed(tail)) return *hashed;
        }
        present_[index / 64] |= uint64_t{1} << (index % 64);
        ++denseCount_;
    }
    return dense_[index];
}

Value* TailTable::FindHashed(std::string_view tail) {
    // An empty table may have no slot array at all, so this test must come before the probe.
    if (count_ == 0) return nullptr;
    const Key key(tail);
    // The loop has no bound of its own. It ends at the tail or at a free slot, and the load limit
    // in FindOrAddHashed ensures that a free slot exists.
    for (size_t i = Home(key.tag);; i = Next(i)) {
        Slot& slot = slots_[i];
        if (slot.tag == 0) return nullptr;
        if (slot.tag == key.tag && key.Matches(slot)) return &slot.value();
    }
}

// Probes for the tail and, if it is absent, constructs an empty Value for it. The returned
// reference points into the slot array, so a later addition that grows the table makes it stale.
Value& TailTable::FindOrAddHashed(std::string_view tail) {
    const Key key(tail);
    size_t i = 0;
    // With no entries there may be no array to probe. At capacity 0 the load test below holds (4 >
    // 0), so Grow runs and the index is set before it is used.
    if (count_ != 0) {
        for (i = Home(key.tag); slots_[i].tag != 0; i = Next(i)) {
            Slot& slot = slots_[i];
            if (slot.tag == key.tag && key.Matches(slot)) return slot.value();
        }
    }
    // The free slot that ended the probe takes the tail, unless the table must grow first.
    if ((count_ + 1) * 4 > capacity_ * 3) {
        // The table is kept at most three quarters full. At capacity 8 the sixth entry fits (24 >
        // 24 is false), while the seventh makes 28 > 24 and forces growth. The slot found above
        // belongs to the old array, so a new one is looked up afterwards.
        Grow();
        i = FreeSlotFor(key.tag);
    }
    Slot& slot = slots_[i];
    if (tail.size() > kInlineTail) {
        // The slot owns a copy of a long tail, since the caller's text may not last. No terminator
        // is stored; the length is in the tag.
        slot.tail.text = new char[tail.size()];
        std::memcpy(slot.tail.text, tail.data(), tail.size());
    } else {
        slot.tail.word = key.word;
    }
    new (slot.storage) Value();
    // Set last, because a non-zero tag declares the text and the Value as present. If the
    // allocation for a long tail throws, the slot still reads as free.
    slot.tag = key.tag;
    ++count_;
    return slot.value();
}

// Moves the entries to an array half as large again, from 8 to 12, 18 and 27 slots, so capacities
// are not powers of two. The tails need no rehashing, as the stored tag alone decides the new
// place.
void TailTable::Grow() {
    const size_t capacity = capacity_ ? capacity_ + capacity_ / 2 : 8;
    // Zeroed memory makes every tag 0, which is how a free slot is recognised.
    Slot* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!slots) throw std::bad_alloc();
    Slot* old = slots_;
    const size_t oldCapacity = capacity_;
    // The members must name the new array before the loop, because FreeSlotFor has to search there
    // and not in the old slots.
    slots_ = slots;
    capacity_ = capacity;
    for (size_t k = 0; k < oldCapacity; ++k) {
        Slot& from = old[k];
        if (from.tag == 0) continue;
        Slot& to = slots_[FreeSlotFor(from.tag)];
        to.tag = from.tag;
        // A long tail's pointer is copied and its ownership goes with it, so the old slot's text
        // must not be deleted. The Value, in contrast, is moved and its old object destroyed.
        to.tail = from.tail;
        new (to.storage) Value(std::move(from.value()));
        from.value().~Value();
    }
    std::free(old);
}

Value CompoundPool::DerivedName(std::string_view stem, std::string_view tail) {
    Value name;
    name.Reserve(stem.size() + tail.size());
    name.Append(stem);
    name.Append(tail);
    return name;
}

// Remembers the last stem found, so that repeated use of one stem skips the lookup. The pointer is
// kept together with the stamp of the stem table, which ties it to that state of the table. A stem
// that is not found leaves the remembered one in place.
CompoundPool::StemEntry* CompoundPool::EntryOf(std::string_view stem) const {
    if (IsLastUsed(stem)) return last_;
    StemEntry* entry = const_cast<NameTable<TailTable>&>(stems_).FindEntry(stem);
    if (entry) {
        last_ = entry;
        lastStamp_ = stems_.Stamp();
    }
    return entry;
}

// The derived name has to begin with the stem, since the tail is cut off by length alone: stem
// "A." and name "A.12" give the tail "12". Answers null when the stem or the tail has no entry.
Value* CompoundPool::Find(std::string_view stem, std::string_view derivedName) {
    StemEntry* entry = EntryOf(stem);
    return entry ? entry->second.Find(derivedName.substr(stem.size())) : nullptr;
}

const Value* CompoundPool::Find(std::string_view stem, std::string_view derivedName) const {
    return const_cast<CompoundPool*>(this)->Find(stem, derivedName);
}

// Unlike EntryOf, this adds an empty table for an unknown stem, so it belongs to storing and not
// to lookups.
TailTable& CompoundPool::TailsFor(std::string_view stem) {
    if (!IsLastUsed(stem)) {
        last_ = &stems_.FindOrAddEntry(stem, [&] { return Value(stem); });
        // Read after the addition, so that the stamp describes the table that already holds the
        // new entry.
        lastStamp_ = stems_.Stamp();
    }
    return last_->second;
}

void CompoundPool::Set(std::string_view stem, std::string_view derivedName, const Value& value) {
    TailsFor(stem).FindOrAdd(derivedName.substr(stem.size())) = value;
}

void CompoundPool::EraseStem(std::string_view stem) {
    // Out of the pool before the values go: releasing one may run code that looks at the pool.
    TailTable released;
    stems_.Erase(stem, &released);
}

size_t CompoundPool::size() const {
    size_t count = 0;
    for (const auto& [stem, entries] : stems_) count += entries.size();
    return count;
}

void CompoundPool::Clear() {
    // Emptied by a swap for the same reason as in EraseStem: the values are released when the pool
    // no longer holds them.
    NameTable<TailTable> released;
    released.swap(stems_);
}

bool HasLowerCaseLetter(std::string_view text) {
    for (char c : text) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

// Hands back the same Value when there is nothing to fold, which spares most upper-case names a
// new text.
Value UpperName(const Value& name) {
    if (!HasLowerCaseLetter(name.view())) return name;
    return name.ToUpper();
}

// --- Variable operations of the activation -------------------------------------------------

namespace {

enum class NameKind { kSimple, kStem, kCompound };

constexpr std::string_view kNoValueHead = "Variable ";
constexpr std::string_view kNoValueTail = " does not have an assigned value";
constexpr std::string_view kNotStemOrSimple =
    "A simple variable or a stem variable name was expected. The variable name is: ";

void AppendUpper(std::string& out, std::string_view text) {
    for (char c : text) out.push_back(UpperByte(c));
}

// A name put together on the stack (on the heap only past its inline room), so that resolving a
// compound name allocates nothing.
class NameBuilder {
  public:
    NameBuilder() = default;
    // data_ may point at this object's own inline_ array, so a member-wise copy would write into
    // the original's buffer.
    NameBuilder(const NameBuilder&) = delete;
    NameBuilder& operator=(const NameBuilder&) = delete;

    size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    // Meant for shortening only: a larger size would count bytes that were never written.
    void Truncate(size_t size) { size_ = size; }
    void Append(std::string_view text) {
        // The text must not be a view of this builder, because Room may replace the storage before
        // the bytes are copied.
        if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
    }
    void AppendUpper(std::string_view text) {
        char* out = Room(text.size());
        for (size_t i = 0; i < text.size(); ++i) out[i] = UpperByte(text[i]);
    }
    void Push(char c) { *Room(1) = c; }

  private:
    // Room for `count` more bytes, which now count as part of the name.
    char* Room(size_t count) {
        if (size_ + count > capacity_) Widen(size_ + count);
        char* at = data_ + size_;
        size_ += count;
        return at;
    }
    // At least doubles the room, so repeated appends do not copy the name each time. The old bytes
    // are copied before heap_ is replaced, since data_ may point into the block that the
    // replacement frees.
    void Widen(size_t needed) {
        const size_t capacity = std::max(needed, capacity_ * 2);
        std::unique_ptr<char[]> wider(new char[capacity]);
        std::memcpy(wider.get(), data_, size_);
        heap_ = std::move(wider);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    char* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = sizeof inline_;
    std::unique_ptr<char[]> heap_;
    char inline_[112];
};

// The upper-cased form of a name for a lookup: the name itself when it holds no a-z, else a copy
// on the stack (a Value only for long names), so that fetching a variable written in lower case
// allocates nothing.
class FoldedName {
  public:
    // Keeps a reference to the name and a view into it, into buffer_ or into long_. The name must
    // therefore outlive this object and stay unchanged, and copying is deleted because a copied
    // view would still point into the original.
    explicit FoldedName(const Value& name) : name_(name) {
        const std::string_view text = name.view();
        if (!HasLowerCaseLetter(text)) {
            view_ = text;
            return;
        }
        folded_ = true;
        char* out = buffer_;
        // A name of 48 bytes still fits the buffer; from 49 on the folded text is held in long_.
        if (text.size() > sizeof buffer_) {
            long_ = name.ToUpper();
            view_ = long_.view();
            return;
        }
        for (size_t i = 0; i < text.size(); ++i) out[i] = UpperByte(text[i]);
        view_ = std::string_view(buffer_, text.size());
    }
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;

    std::string_view view() const { return view_; }
    // The folded name as a Value: the original's shared text when nothing was folded.
    Value AsValue() const { return folded_ ? Value(view_) : name_; }
    // Stores under the name; a new entry shares the original's text when it needed no folding.
    void SetIn(VariablePool& pool, const Value& value) const {
        if (folded_) {
            pool.Set(view_, value);
        } else {
            pool.Set(name_, value);
        }
    }

  private:
    const Value& name_;
    std::string_view view_;
    bool folded_ = false;
    char buffer_[48];
    Value long_;
};

bool BeginsWithDot(const Value& name) {
    return !name.empty() && name[0] == '.';
}
// A plain loop: names are short, and a library search costs more than it saves on them.
bool IsSimpleName(const Value& name) {
    const char* p = name.data();
    for (size_t i = 0, n = name.size(); i < n; ++i) {
        if (p[i] == '.') return false;
    }
    return true;
}

// The position of the first dot, npos when none; a plain loop for the short names.
size_t FirstDot(std::string_view name, size_t from = 0) {
    for (size_t i = from; i < name.size(); ++i) {
        if (name[i] == '.') return i;
    }
    return std::string_view::npos;
}

// The first dot alone decides: "ABC" is simple, "ABC." is a stem, and "ABC.I" and "ABC.." are
// compound. The dot's position is handed back and is npos for a simple name.
NameKind KindOf(std::string_view name, size_t& dot) {
    dot = FirstDot(name);
    if (dot == std::string_view::npos) return NameKind::kSimple;
    return dot + 1 == name.size() ? NameKind::kStem : NameKind::kCompound;
}

// The intermediate trace lines (fetch, derivation, drop) are written under TRACE I only.
bool TracingIntermediates() {
    // The running activation decides, even when the variable belongs to one of its callers.
    const ActivationContext* current = CurrentActivation;
    return current && current->Traces(kAttendTraceIntermediates);
}

// An assignment is traced under TRACE I, and under TRACE R for the targets of ARG, PARSE and
// PULL (the current clause of the activation that stores the variable).
bool TracingAssignment(const ActivationContext& storing) {
    const ActivationContext* current = CurrentActivation;
    if (!current || current->TraceSuppressCount() >= 1) return false;
    if (current->TraceLetter() == 'I') return true;
    if (current->TraceLetter() != 'R' || !storing.currentClause) return false;
    const int kind = storing.currentClause->kind;
    return kind == kKindArg || kind == kKindParse || kind == kKindPull;
}

// The clause's line in four columns, the prefix, the shown text in trace display at the
// clause's depth, the suffix and a line end; written in one piece.
void WriteTraceLine(std::string_view prefix, const Value& shown, std::string_view suffix) {
    // Without a current clause the line number is shown as 0 and the depth is taken as 0.
    const Clause* clause = CurrentActivation ? CurrentActivation->currentClause : nullptr;
    char lineText[24];
    std::snprintf(lineText, sizeof lineText, "%4u", clause ? static_cast<unsigned>(clause->line) : 0u);
    std::string line(lineText);
    line.append(prefix);
    line.append(shown.DisplayText(clause ? clause->depth : 0, false).view());
    line.append(suffix);
    line.push_back('\n');
    ErrorStreamWrite(line);
}

void WriteTraceLine(std::string_view prefix, std::string_view shown, std::string_view suffix) {
    WriteTraceLine(prefix, Value(shown), suffix);
}

std::string Bracketed(std::string_view head, std::string_view name, std::string_view tail) {
    std::string text(head);
    text.append(name);
    text.append(tail);
    return text;
}

void TraceFoundValue(const Value& value, std::string_view nameShown) {
    WriteTraceLine(" >V> \"", value, Bracketed("\" [", nameShown, "]"));
}

// Callers that hold a stem without its dot pass ".]" as the ending, so that stem A is shown as
// [A.].
void TraceAssignment(const Value& value, std::string_view nameShown, std::string_view after = "]") {
    WriteTraceLine(" >A> ", value, Bracketed(" [", nameShown, after));
}

// Compares byte for byte without folding, so the name must already be in the form used in the
// list. A null list contains nothing.
bool Listed(const std::vector<Value>* names, std::string_view name) {
    if (!names) return false;
    for (const Value& listed : *names) {
        if (listed.view() == name) return true;
    }
    return false;
}

[[noreturn]] void ThrowNoValue(std::string_view receivedName) {
    Value text(kNoValueHead);
    text.Append(receivedName);
    text.Append(kNoValueTail);
    throw ExecutorException(kConditionNovalue, kErrorInvalidVariableReference, text);
}

// Throws only if the fetch asked for the check and the running activation traps NOVALUE. Otherwise
// it returns, and the caller goes on to use the name as the value.
void NoValueCheck(bool novalue, std::string_view receivedName) {
    if (novalue && CurrentActivation && CurrentActivation->IsTrapOn(kConditionNovalue))
        ThrowNoValue(receivedName);
}

[[noreturn]] void ThrowBadSymbol(const Value& name, bool withText) {
    if (!withText) throw ExecutorException(kConditionSyntax, kErrorNameStartsWithNumberOrDot, "");
    throw ExecutorException(kConditionSyntax, kErrorNameStartsWithNumberOrDot,
                            Value("Symbol: ") + name.view());
}

// The derived form of a compound name whose first dot is at `dot`: the stem upper-cased, then
// the tail segments upper-cased, each replaced by the value of the simple variable it names
// unless it begins with a digit (substituted values keep their case). Answers whether any
// segment was replaced.
bool DeriveName(ActivationContext& activation, std::string_view name, size_t dot, NameBuilder& out) {
    constexpr size_t kNone = std::string_view::npos;
    out.AppendUpper(name.substr(0, dot + 1));
    bool substituted = false;
    size_t start = dot + 1;
    while (true) {
        const size_t end = FirstDot(name, start);
        const std::string_view raw = name.substr(start, end == kNone ? kNone : end - start);
        // The segment is folded in place; a variable's value then takes its room.
        const size_t mark = out.size();
        out.AppendUpper(raw);
        if (raw.empty() || raw[0] < '0' || raw[0] > '9') {
            const std::string_view segment = out.view().substr(mark);
            if (const Value* value = activation.SimpleVariableSlot(segment)) {
                // Traced before the truncation, because the segment is a view of the bytes that
                // the value is about to overwrite.
                if (TracingIntermediates()) TraceFoundValue(*value, segment);
                out.Truncate(mark);
                out.Append(value->view());
                substituted = true;
            }
        }
        if (end == kNone) break;
        out.Push('.');
        start = end + 1;
    }
    if (substituted && TracingIntermediates()) WriteTraceLine(" >C> ", out.view(), "");
    return substituted;
}

}  // namespace

// A name resolved to the activation whose pools hold it.
struct ActivationContext::Resolved {
    ActivationContext* scope = nullptr;
    NameKind kind = NameKind::kSimple;
    Value upper;            // simple: the upper-cased name; stem: the upper-cased stem with its dot
    NameBuilder derived;    // compound: the derived name
    NameBuilder stemText;   // compound named without derivation: the upper-cased stem
    // A view into upper, derived or stemText of this same object, so those must not change once it
    // is set.
    std::string_view stem;  // stem and compound: the stem with its dot
    // Tells whether the search left the activation that named the variable. FetchVariable uses it
    // to choose which form of the name a NOVALUE condition reports.
    bool passedUp = false;

    std::string_view Full() const { return kind == NameKind::kCompound ? derived.view() : upper.view(); }
    // Stem defaults are stored under the name without its dot. Only for stem and compound names,
    // as a simple name leaves stem empty and the subtraction would wrap.
    std::string_view StemWithoutDot() const { return stem.substr(0, stem.size() - 1); }
};

namespace {
// An exposed stem covers all its compound variables: the entry "A." matches "A.1" through the
// stem, while the entry "A.1" matches that one name. The comparison is exact, so entries and
// arguments must be in folded and derived form.
bool ExposesName(const ActivationContext& activation, std::string_view fullName, std::string_view stem) {
    for (const Value& exposed : activation.exposedNames) {
        const std::string_view entry = exposed.view();
        if (entry == fullName) return true;
        if (!stem.empty() && entry == stem) return true;
    }
    return false;
}

// The activation whose pools hold the name: INTERPRET and exposure pass it up the callers. Out of
// line, since most names are used in an activation that has no caller.
[[gnu::noinline]] ActivationContext* ClimbToHolder(ActivationContext* scope, std::string_view fullName,
                                                   std::string_view stem, bool& passedUp) {
    // Each step tests the list of the activation just reached. If a routine and its caller both
    // expose X, the search goes on to the caller's caller; if only the routine does, it stops at
    // the caller.
    while (scope->caller && (scope->sharesCallerVariables || ExposesName(*scope, fullName, stem))) {
        scope = scope->caller;
        passedUp = true;
    }
    return scope;
}
}  // namespace

bool ActivationContext::MatchesExposed(std::string_view fullName, std::string_view stem) const {
    return ExposesName(*this, fullName, stem);
}

// Determines the kind, the names to look up and the activation to look in. With derive set, the
// tail is folded and substituted; without it the tail is taken exactly as given and only the stem
// is folded.
void ActivationContext::Resolve(const Value& name, bool derive, Resolved& out) {
    size_t dot = 0;
    out.kind = KindOf(name.view(), dot);
    out.passedUp = false;
    switch (out.kind) {
        case NameKind::kSimple:
            out.upper = UpperName(name);
            out.stem = {};
            break;
        case NameKind::kStem:
            out.upper = UpperName(name);
            out.stem = out.upper.view();
            break;
        case NameKind::kCompound:
            out.derived.Truncate(0);
            if (derive) {
                // The derived name begins with the stem.
                DeriveName(*this, name.view(), dot, out.derived);
                // Taken only after derivation is complete, because the text may move to the heap
                // while it grows. The position of the dot still holds, since folding keeps the
                // length.
                out.stem = out.derived.view().substr(0, dot + 1);
            } else {
                out.derived.Append(name.view());
                out.stemText.Truncate(0);
                out.stemText.AppendUpper(name.view().substr(0, dot + 1));
                out.stem = out.stemText.view();
            }
            break;
    }
    // Exposure passes the name up as derived here: tails are substituted with the variables of
    // the activation that names the variable.
    out.scope = caller ? ClimbToHolder(this, out.Full(), out.stem, out.passedUp) : this;
}

ActivationContext* ActivationContext::SimpleScope(std::string_view upperName) {
    bool passedUp = false;
    return caller ? ClimbToHolder(this, upperName, {}, passedUp) : this;
}

Value* ActivationContext::SimpleVariableSlot(std::string_view upperName) {
    return SimpleScope(upperName)->SimplePoolFor(upperName).Find(upperName);
}

const Value* ActivationContext::FindSimpleValue(std::string_view upperName) {
    return SimpleScope(upperName)->SimplePoolFor(upperName).Find(upperName);
}

// Appends to the given string without clearing it. A name with no dot is only folded and counts as
// not substituted.
bool ActivationContext::DeriveInto(std::string_view name, std::string& out) {
    const size_t dot = FirstDot(name);
    if (dot == std::string_view::npos) {
        AppendUpper(out, name);
        return false;
    }
    NameBuilder derived;
    const bool substituted = DeriveName(*this, name, dot, derived);
    out.append(derived.view());
    return substituted;
}

Value ActivationContext::DeriveCompoundName(const Value& compoundName) {
    std::string derived;
    DeriveInto(compoundName.view(), derived);
    return Value(derived);
}

namespace {
// Inside a method, a name listed LOCAL lives in the instance's pools of the running class level,
// SHARED in the instance-wide pools and STATIC in the class's own; any other name, and every name
// outside a method, in the activation's pool.
template <typename Pool>
[[gnu::noinline]] Pool& SelectMethodPool(const ClassContext* classContext, std::string_view name, Pool& own,
                                         Pool* InstanceContext::*levelPool,
                                         Pool* InstanceContext::*instancePool,
                                         Pool* ClassContext::*classPool) {
    const InstanceContext* instance = MethodContextStacks::TopInstanceContext();
    // LOCAL is tried before SHARED and SHARED before STATIC, so a name on several lists belongs to
    // the first. A list counts only if its pool exists; with no instance only the STATIC list can
    // apply.
    if (instance && instance->*levelPool && Listed(classContext->localNames, name))
        return *(instance->*levelPool);
    if (instance && instance->*instancePool && Listed(classContext->sharedNames, name))
        return *(instance->*instancePool);
    if (classContext->*classPool && Listed(classContext->staticNames, name))
        return *(classContext->*classPool);
    return own;
}
// Outside methods (the common case) this is one test, made where the pool is wanted.
template <typename Pool>
inline Pool& SelectPool(std::string_view name, Pool& own, Pool* InstanceContext::*levelPool,
                        Pool* InstanceContext::*instancePool, Pool* ClassContext::*classPool) {
    const ClassContext* classContext = MethodContextStacks::TopClassContext();
    if (!classContext) return own;
    return SelectMethodPool(classContext, name, own, levelPool, instancePool, classPool);
}
}  // namespace

VariablePool& ActivationContext::SimplePoolFor(std::string_view poolName) {
    return SelectPool(poolName, simplePool, &InstanceContext::levelSimplePool,
                      &InstanceContext::instanceSimplePool, &ClassContext::simplePool);
}

// Chosen by the stem with its dot, so a whole stem and its compound variables are placed together;
// the full compound name is not looked for in the lists.
CompoundPool& ActivationContext::CompoundPoolFor(std::string_view stem) {
    return SelectPool(stem, compoundPool, &InstanceContext::levelCompoundPool,
                      &InstanceContext::instanceCompoundPool, &ClassContext::compoundPool);
}

// The lists are searched for the stem with its dot, but within the chosen pool the default is kept
// under the name without it.
VariablePool& ActivationContext::StemPoolFor(std::string_view stem) {
    return SelectPool(stem, stemDefaultPool, &InstanceContext::levelStemPool,
                      &InstanceContext::instanceStemPool, &ClassContext::stemPool);
}

namespace {

// Every compound variable of the stem and its default go; the default's drop is traced.
void DropStem(ActivationContext& scope, std::string_view stem) {
    scope.CompoundPoolFor(stem).EraseStem(stem);
    VariablePool& defaults = scope.StemPoolFor(stem);
    const std::string_view withoutDot = stem.substr(0, stem.size() - 1);
    // Tested first so that dropping a stem without a default writes no trace line.
    if (defaults.Contains(withoutDot)) {
        if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", withoutDot, "");
        defaults.Erase(withoutDot);
    }
}

}  // namespace

void ActivationContext::AssignVariable(const Value& variableName, const Value& value, bool derive) {
    if (variableName.view() == NilValue.view()) {
        // The placeholder of a PARSE template: nothing is stored.
        ActivationContext* storing = this;
        while (storing->sharesCallerVariables && storing->caller) storing = storing->caller;
        // The value is still traced, under the name ".", although it is discarded. The clause
        // consulted is that of the activation reached through shared scopes.
        if (TracingAssignment(*storing)) TraceAssignment(value, ".");
        return;
    }
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    if (IsSimpleName(variableName)) {
        const FoldedName upper(variableName);
        ActivationContext& scope = *SimpleScope(upper.view());
        upper.SetIn(scope.SimplePoolFor(upper.view()), value);
        // SIGL has its own trace condition, which replaces the usual test for assignments.
        if (upper.view() == "SIGL") {
            if (!QuietForAssignments(scope)) TraceAssignment(value, "SIGL");
        } else if (TracingAssignment(scope)) {
            TraceAssignment(value, upper.view());
        }
        return;
    }
    // Simple names have returned above, so only stems and compound names are resolved from here
    // on.
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kStem:
            // Assigning to a stem discards its compound variables, the drop markers among them,
            // before the default is stored. After A. is set to 0, a fetch of A.3 gives 0 whatever
            // A.3 held before.
            DropStem(scope, r.stem);
            scope.StemPoolFor(r.stem).Set(r.StemWithoutDot(), value);
            if (TracingAssignment(scope)) TraceAssignment(value, r.StemWithoutDot(), ".]");
            break;
        case NameKind::kCompound:
            // Also replaces the marker of an earlier drop, which makes the variable assigned
            // again.
            scope.CompoundPoolFor(r.stem).Set(r.stem, r.derived, value);
            if (TracingAssignment(scope)) TraceAssignment(value, r.derived);
            break;
        case NameKind::kSimple:
            break;
    }
}

void ActivationContext::AssignRememberedSlowly(RememberedSlot ActivationContext::*which,
                                               const Value& upperName, const Value& value) {
    ActivationContext* owner = SimpleNameOwner(*this);
    if (!owner) {
        AssignVariable(upperName, value);
        return;
    }
    RememberedSlot& remembered = owner->*which;
    // The direct store below writes no trace line, so it is allowed only when neither the owner
    // nor the running activation would trace the assignment.
    const bool quiet =
        QuietForAssignments(*owner) && (!CurrentActivation || QuietForAssignments(*CurrentActivation));
    // The slot is a bare pointer into the pool, used only while the pool's stamp equals the one
    // saved with it.
    if (quiet && remembered.slot && remembered.stamp == owner->simplePool.Stamp()) {
        *remembered.slot = value;
        return;
    }
    AssignVariable(upperName, value);
    // Looked up after the assignment, which may itself have added the entry, and the stamp is
    // saved with it. If the variable is not in this pool the slot becomes null, and the next call
    // takes the ordinary path again.
    remembered.slot = owner->simplePool.Find(upperName.view());
    remembered.stamp = owner->simplePool.Stamp();
}

Value& ActivationContext::FetchVariable(Value& result, const Value& variableName, bool derive, bool novalue) {
    // Storing the result would overwrite the name while it is still in use, so the name is copied
    // and the call repeated with two separate objects.
    if (&result == &variableName) {
        const Value name(variableName);
        return FetchVariable(result, name, derive, novalue);
    }
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    if (IsSimpleName(variableName)) {
        const FoldedName upper(variableName);
        if (const Value* value = FindSimpleValue(upper.view())) {
            result = *value;
            if (TracingIntermediates()) TraceFoundValue(result, upper.view());
        } else {
            // Checked before the result is written, so a NOVALUE exception leaves it untouched.
            // Without a trap, an unassigned variable yields its own name in upper case.
            NoValueCheck(novalue, variableName.view());
            result = upper.AsValue();
            if (TracingIntermediates()) WriteTraceLine(" >L> ", result, "");
        }
        return result;
    }
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound: {
            if (const Value* value = scope.CompoundPoolFor(r.stem).Find(r.stem, r.derived)) {
                if (value->view() == NilValue.view()) {
                    result = std::string_view(r.derived);
                } else {
                    result = *value;
                    if (TracingIntermediates()) TraceFoundValue(result, r.derived);
                }
            } else if (const Value* fallback = scope.StemPoolFor(r.stem).Find(r.StemWithoutDot())) {
                result = *fallback;
                if (TracingIntermediates())
                    WriteTraceLine(" >V> \"", result, Bracketed("\" [stem of: ", r.derived, "]"));
            } else {
                // A name passed up to a caller is reported in derived form, any other name as it
                // was written.
                NoValueCheck(novalue, r.passedUp ? std::string_view(r.derived) : variableName.view());
                result = std::string_view(r.derived);
                if (TracingIntermediates()) WriteTraceLine(" >C> ", result, "");
            }
            break;
        }
        case NameKind::kStem:
            if (const Value* value = scope.StemPoolFor(r.stem).Find(r.StemWithoutDot())) {
                result = *value;
                if (TracingIntermediates()) TraceFoundValue(result, r.StemWithoutDot());
            } else {
                NoValueCheck(novalue, variableName.view());
                // An unassigned stem yields its upper-cased name including the dot.
                result = r.upper;
            }
            break;
        case NameKind::kSimple:
            break;
    }
    return result;
}

void ActivationContext::DropVariable(const Value& variableName, bool derive) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound:
            // The marker stays, so that the stem default does not show through.
            scope.CompoundPoolFor(r.stem).Set(r.stem, r.derived, NilValue);
            if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", std::string_view(r.derived), "");
            break;
        case NameKind::kStem:
            // This removes the markers of single drops too, so nothing is left to hide a default
            // assigned later.
            DropStem(scope, r.stem);
            break;
        case NameKind::kSimple: {
            VariablePool& pool = scope.SimplePoolFor(r.upper.view());
            // Dropping an unassigned variable is no error: nothing is erased and no trace line is
            // written.
            if (pool.Contains(r.upper.view())) {
                if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", r.upper, "");
                pool.Erase(r.upper.view());
            }
            break;
        }
    }
}

bool ActivationContext::HasVariableValue(const Value& variableName, bool derive) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound:
            if (const Value* value = scope.CompoundPoolFor(r.stem).Find(r.stem, r.derived)) {
                // An entry for the variable settles the answer. The drop marker counts as no
                // value, even if the stem has a default.
                return value->view() != NilValue.view();
            }
            return scope.StemPoolFor(r.stem).Contains(r.StemWithoutDot());
        case NameKind::kStem:
            return scope.StemPoolFor(r.stem).Contains(r.StemWithoutDot());
        case NameKind::kSimple:
            return scope.SimplePoolFor(r.upper.view()).Contains(r.upper.view());
    }
    return false;
}

// Looks only at this activation's own list and does not climb to the callers. derivedName is
// written for compound names alone and keeps its old content for simple names and stems.
bool ActivationContext::IsExposed(const Value& variableName, Value& derivedName, bool derive) {
    size_t dot = 0;
    const NameKind kind = KindOf(variableName.view(), dot);
    std::string stem;
    Value full;
    if (kind == NameKind::kSimple) {
        full = UpperName(variableName);
    } else {
        AppendUpper(stem, variableName.view().substr(0, dot + 1));
        if (kind == NameKind::kCompound) {
            derivedName = derive ? DeriveCompoundName(variableName) : variableName;
            full = derivedName;
        } else {
            full = Value(stem);
        }
    }
    // Tested after the derivation, so the caller receives derivedName in this case too.
    if (sharesCallerVariables) return true;
    return MatchesExposed(full.view(), stem);
}

void ActivationContext::AddExposedName(const Value& variableName) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    size_t dot = 0;
    if (KindOf(variableName.view(), dot) == NameKind::kCompound) {
        exposedNames.push_back(DeriveCompoundName(variableName));
    } else {
        exposedNames.push_back(UpperName(variableName));
    }
}

// Answers whether the stem has a default and leaves the value untouched if not. Entries for the
// compound variable itself, including drop markers, are not considered.
bool ActivationContext::StemDefaultOf(const Value& compoundName, Value& value) {
    const std::string_view text = compoundName.view();
    const size_t dot = text.find('.');
    std::string stem;
    AppendUpper(stem, dot == std::string_view::npos ? text : text.substr(0, dot + 1));
    // A name without a dot is taken as the stem's name, so "ABC" and "ABC.X" both ask for the
    // default of "ABC.".
    if (dot == std::string_view::npos) stem.push_back('.');
    ActivationContext* scope = this;
    // Climbs by the stem alone: exposing "A." leads to the caller, while exposing only "A.1" does
    // not.
    while (scope->caller && (scope->sharesCallerVariables || scope->MatchesExposed(stem, {})))
        scope = scope->caller;
    const std::string_view withoutDot = std::string_view(stem).substr(0, stem.size() - 1);
    if (const Value* found = scope->StemPoolFor(stem).Find(withoutDot)) {
        value = *found;
        return true;
    }
    return false;
}

// Accepts a stem with or without its dot and throws for a compound name. The tails are added
// behind whatever the vector already holds.
void ActivationContext::CollectStemTails(const Value& variableName, std::vector<Value>& tails) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    size_t dot = 0;
    const NameKind kind = KindOf(variableName.view(), dot);
    if (kind == NameKind::kCompound) {
        throw ExecutorException(kConditionSyntax, kErrorSymbolExpected,
                                Value(kNotStemOrSimple) + variableName.view());
    }
    Value stemName = variableName;
    // The dot makes Resolve treat the name as a stem, so that exposure of the stem is followed and
    // r.stem is filled.
    if (kind == NameKind::kSimple) stemName.Append('.');
    Resolved r;
    Resolve(stemName, true, r);
    r.scope->CompoundPoolFor(r.stem).ForEachTailOfStem(
        r.stem, [&](std::string_view tail, const Value&) { tails.emplace_back(tail); });
}
