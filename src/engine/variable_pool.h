// The containers that hold REXX variables: one set of three per activation, per instance (once
// instance-wide and once per class level) and per user class.
//
// Names are kept upper-cased (a-z only). Lookups take a string_view, so a name that the parser
// already folded is found without copying it; only a new entry makes a key of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "values/decimal_fast.h"
#include "values/value.h"

// Bytewise hashing and equality of names, usable with a Value or a plain view of one.
struct NameHash {
    using is_transparent = void;
    // Eight bytes a step, inlined: this is hashed on every variable access.
    size_t operator()(std::string_view name) const noexcept {
        const char* p = name.data();
        size_t n = name.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        uint64_t word = 0;
        for (; n >= 8; p += 8, n -= 8) {
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        // The tail byte by byte: a copy of a variable length would be a library call.
        word = 0;
        for (size_t k = 0; k < n; ++k)
            word |= static_cast<uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
        h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    size_t operator()(const Value& name) const noexcept { return operator()(name.view()); }
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
// Bytewise order of Values, for the ordered maps keyed by names.
struct ValueLess {
    bool operator()(const Value& a, const Value& b) const noexcept { return a.view() < b.view(); }
};

// A number no table has had before: a table takes a new one whenever its entries may have moved
// (it grew, lost an entry, was emptied or swapped), so a remembered entry address stays good while
// the table's stamp is the one remembered with it.
inline uint64_t NewTableStamp() {
    static uint64_t last = 0;
    return ++last;
}

// Name to value, open addressing with linear probing. Every slot keeps the name's hash beside
// it, so a probe compares hashes first and reads a name's text only on a likely match: the large
// compound pools stay at about one cache miss per lookup, and a pool allocates only when it grows
// and for the text of a new name. The table grows by half when it is three quarters full (any
// size, the hash's high bits choosing the slot), which keeps big stems compact.
template <typename Mapped>
class NameTable {
  public:
    struct Entry {
        Value first;
        Mapped second;
    };

  private:
    struct Slot {
        uint64_t hash = 0;  // 0: free
        Entry entry;
    };

  public:
    class const_iterator {
      public:
        const_iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { Skip(); }
        const Entry& operator*() const { return at_->entry; }
        const Entry* operator->() const { return &at_->entry; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

      private:
        void Skip() {
            while (at_ != end_ && at_->hash == 0) ++at_;
        }
        const Slot* at_;
        const Slot* end_;
    };

    NameTable() = default;
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;
    NameTable(NameTable&& other) noexcept
        : slots_(other.slots_), capacity_(other.capacity_), count_(other.count_) {
        other.slots_ = nullptr;
        other.capacity_ = 0;
        other.count_ = 0;
        other.stamp_ = NewTableStamp();
    }
    NameTable& operator=(NameTable&& other) noexcept {
        swap(other);
        return *this;
    }
    ~NameTable() { delete[] slots_; }

    void swap(NameTable& other) noexcept {
        std::swap(slots_, other.slots_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
        stamp_ = NewTableStamp();
        other.stamp_ = NewTableStamp();
    }
    uint64_t Stamp() const { return stamp_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const_iterator begin() const { return const_iterator(slots_, slots_ + capacity_); }
    const_iterator end() const {
        const Slot* stop = slots_ + capacity_;
        return const_iterator(stop, stop);
    }

    Mapped* Find(std::string_view name) {
        Entry* entry = FindEntry(name);
        return entry ? &entry->second : nullptr;
    }
    const Mapped* Find(std::string_view name) const { return const_cast<NameTable*>(this)->Find(name); }
    // The entry, key included; it stays where it is while the stamp is unchanged.
    Entry* FindEntry(std::string_view name) {
        if (count_ == 0) return nullptr;
        const uint64_t hash = HashOf(name);
        for (size_t i = Home(hash);; i = Next(i)) {
            Slot& slot = slots_[i];
            if (slot.hash == 0) return nullptr;
            if (slot.hash == hash && SameText(slot.entry.first, name)) return &slot.entry;
        }
    }

    // The entry of the name, made (with the key from makeKey() and a default value) when missing.
    template <typename MakeKey>
    Mapped& FindOrAdd(std::string_view name, MakeKey&& makeKey) {
        return FindOrAddEntry(name, makeKey).second;
    }
    template <typename MakeKey>
    Entry& FindOrAddEntry(std::string_view name, MakeKey&& makeKey) {
        const uint64_t hash = HashOf(name);
        if (slots_) {
            for (size_t i = Home(hash);; i = Next(i)) {
                Slot& slot = slots_[i];
                if (slot.hash == 0) break;
                if (slot.hash == hash && SameText(slot.entry.first, name)) return slot.entry;
            }
        }
        if ((count_ + 1) * 4 > capacity_ * 3) Grow();
        size_t i = Home(hash);
        while (slots_[i].hash != 0) i = Next(i);
        slots_[i].hash = hash;
        slots_[i].entry.first = makeKey();
        ++count_;
        return slots_[i].entry;
    }

    // Backward-shift deletion keeps every probe chain unbroken without tombstones. The removed
    // value is handed to the caller, so that releasing it happens with the table consistent.
    bool Erase(std::string_view name, Mapped* removed = nullptr) {
        if (count_ == 0) return false;
        const uint64_t hash = HashOf(name);
        size_t i = Home(hash);
        while (true) {
            Slot& slot = slots_[i];
            if (slot.hash == 0) return false;
            if (slot.hash == hash && SameText(slot.entry.first, name)) break;
            i = Next(i);
        }
        Entry gone = std::move(slots_[i].entry);
        slots_[i].entry = Entry();
        slots_[i].hash = 0;
        size_t hole = i;
        for (size_t j = Next(i); slots_[j].hash != 0; j = Next(j)) {
            const size_t home = Home(slots_[j].hash);
            // Move j into the hole when its home does not lie cyclically in (hole, j].
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            slots_[hole].hash = slots_[j].hash;
            slots_[hole].entry = std::move(slots_[j].entry);
            slots_[j].entry = Entry();
            slots_[j].hash = 0;
            hole = j;
        }
        --count_;
        stamp_ = NewTableStamp();
        if (removed) *removed = std::move(gone.second);
        return true;
    }

    // Empties the table but keeps its slots, so that the next entries need no allocation. Only
    // for values whose release runs no code (no instances): they go while the table is half
    // emptied.
    void EmptyKeepingSlots() {
        if (count_ == 0) return;
        // The walk ends at the last entry: a routine's pool holds a few names in many slots.
        size_t left = count_;
        for (size_t k = 0; left != 0; ++k) {
            Slot& slot = slots_[k];
            if (slot.hash == 0) continue;
            slot.hash = 0;
            slot.entry.first = Value();
            slot.entry.second = Mapped();
            --left;
        }
        count_ = 0;
        stamp_ = NewTableStamp();
    }
    // Whether some entry's value passes the test; the walk ends at the last entry.
    template <typename Test>
    bool AnyValue(Test&& test) const {
        size_t left = count_;
        for (size_t k = 0; left != 0; ++k) {
            const Slot& slot = slots_[k];
            if (slot.hash == 0) continue;
            if (test(slot.entry.second)) return true;
            --left;
        }
        return false;
    }

  private:
    // Names are short: a plain loop beats a library compare.
    static bool SameText(const Value& key, std::string_view name) {
        if (key.size() != name.size()) return false;
        const char* a = key.data();
        for (size_t k = 0; k < name.size(); ++k) {
            if (a[k] != name[k]) return false;
        }
        return true;
    }
    static uint64_t HashOf(std::string_view name) {
        // Slots are chosen by the low bits, so every bit of the name must reach them.
        uint64_t h = NameHash()(name);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h ? h : 1;
    }
    size_t Home(uint64_t hash) const {
        return static_cast<size_t>((static_cast<unsigned __int128>(hash) * capacity_) >> 64);
    }
    size_t Next(size_t i) const { return i + 1 == capacity_ ? 0 : i + 1; }
    void Grow() {
        const size_t capacity = capacity_ ? capacity_ + capacity_ / 2 : 8;
        Slot* old = slots_;
        const size_t oldCapacity = capacity_;
        slots_ = new Slot[capacity];
        capacity_ = capacity;
        stamp_ = NewTableStamp();
        for (size_t k = 0; k < oldCapacity; ++k) {
            if (old[k].hash == 0) continue;
            size_t i = Home(old[k].hash);
            while (slots_[i].hash != 0) i = Next(i);
            slots_[i].hash = old[k].hash;
            slots_[i].entry.first = std::move(old[k].entry.first);
            slots_[i].entry.second = std::move(old[k].entry.second);
        }
        delete[] old;
    }

    Slot* slots_ = nullptr;
    size_t capacity_ = 0;
    size_t count_ = 0;
    uint64_t stamp_ = NewTableStamp();
};

using NameMap = NameTable<Value>;

// Simple variables under their name, or stem defaults under the stem name without its dot.
class VariablePool {
  public:
    Value* Find(std::string_view name) { return entries_.Find(name); }
    const Value* Find(std::string_view name) const { return entries_.Find(name); }
    bool Contains(std::string_view name) const { return entries_.Find(name) != nullptr; }
    // Changes whenever an entry address that Find answered may have gone stale.
    uint64_t Stamp() const { return entries_.Stamp(); }
    // Keeps the existing key when there is one, so a reassignment allocates nothing for the name.
    void Set(std::string_view name, const Value& value);
    // A new entry shares the name's text.
    void Set(const Value& name, const Value& value);
    void Set(const char* name, const Value& value) { Set(std::string_view(name), value); }
    bool Erase(std::string_view name);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Releasing the values may run TERMINATE methods; the entries go before they are released.
    void Clear();
    // Clear for a pool whose values name no instance, keeping the table for the next entries.
    void EmptyPlain() { entries_.EmptyKeepingSlots(); }
    bool HoldsInstance() const {
        return entries_.AnyValue([](const Value& value) { return value.NamesInstance(); });
    }
    NameMap::const_iterator begin() const { return entries_.begin(); }
    NameMap::const_iterator end() const { return entries_.end(); }

  private:
    NameMap entries_;
};

// The compound variables of one stem under their tails (the derived name after the stem's dot).
//
// Tails that are whole numbers written the usual way ("0", "7", "120"; no sign, no leading zero)
// are the common case, and mostly come in runs: they live in a dense array indexed by their value
// while it stays at least about a quarter full, 16 bytes an entry and neighbours side by side.
// A number tail that the array did not cover when it came stays in the hashed part, which the
// array then consults too.
//
// Every other tail lives in the hashed part. A slot is 32 bytes: a tag of the tail's 32-bit hash
// and length (0: a free slot), the tail itself, inline when it has at most eight bytes, else a
// pointer to a copy, and the value. A probe compares tags and then, for a short tail, one word of
// the same slot, so a lookup costs about one cache miss and a short tail allocates nothing. The
// slots come zeroed from the C library and a value lives only in a used slot, so that growing or
// emptying the part visits its entries and nothing else. It grows by half when three quarters
// full, like NameTable.
class TailTable {
  public:
    TailTable() = default;
    TailTable(const TailTable&) = delete;
    TailTable& operator=(const TailTable&) = delete;
    TailTable(TailTable&& other) noexcept { swap(other); }
    // Swaps, so that the values held before go with the other table, never released here.
    TailTable& operator=(TailTable&& other) noexcept {
        swap(other);
        return *this;
    }
    ~TailTable();

    void swap(TailTable& other) noexcept {
        std::swap(slots_, other.slots_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
        std::swap(hashedNumbers_, other.hashedNumbers_);
        std::swap(dense_, other.dense_);
        std::swap(present_, other.present_);
        std::swap(denseCapacity_, other.denseCapacity_);
        std::swap(denseCount_, other.denseCount_);
    }
    size_t size() const { return count_ + denseCount_; }
    bool empty() const { return size() == 0; }
    Value* Find(std::string_view tail) {
        size_t index = 0;
        const bool number = NumberIndex(tail, index);
        return FindAt(tail, number, index);
    }
    const Value* Find(std::string_view tail) const { return const_cast<TailTable*>(this)->Find(tail); }
    // The same for a tail held as a value, whose kept number reading tells a whole number
    // without its digits being read again.
    Value* FindTail(const Value& tail) {
        size_t index = 0;
        const bool number = NumberIndex(tail, index);
        return FindAt(tail.view(), number, index);
    }
    // The same for a tail holding a dot, which is never a number.
    Value* FindDotted(std::string_view tail) { return FindAt(tail, false, 0); }
    // The value of the tail, made empty when missing.
    Value& FindOrAdd(std::string_view tail) {
        size_t index = 0;
        const bool number = NumberIndex(tail, index);
        return FindOrAddAt(tail, number, index);
    }
    Value& FindOrAddTail(const Value& tail) {
        size_t index = 0;
        const bool number = NumberIndex(tail, index);
        return FindOrAddAt(tail.view(), number, index);
    }
    Value& FindOrAddDotted(std::string_view tail) { return FindOrAddAt(tail, false, 0); }
    // Calls visit(tail, value) for every entry, in no particular order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (size_t i = 0; i < denseCapacity_; ++i) {
            if (!IsPresent(i)) continue;
            char text[kNumberText];
            visit(NumberTail(i, text), dense_[i]);
        }
        for (size_t i = 0; i < capacity_; ++i) {
            if (slots_[i].tag != 0) visit(slots_[i].Tail(), slots_[i].value());
        }
    }

  private:
    static constexpr size_t kInlineTail = 8;
    struct Slot {
        uint64_t tag;  // hash in the high half (never 0 in use), length in the low half
        union {
            uint64_t word;  // a short tail's bytes, zero-padded
            char* text;     // a long tail's own copy
        } tail;
        alignas(Value) unsigned char storage[sizeof(Value)];  // a Value while the slot is used

        Value& value() { return *std::launder(reinterpret_cast<Value*>(storage)); }
        const Value& value() const { return *std::launder(reinterpret_cast<const Value*>(storage)); }
        size_t Length() const { return static_cast<uint32_t>(tag); }
        std::string_view Tail() const {
            const size_t length = Length();
            if (length > kInlineTail) return {tail.text, length};
            return {reinterpret_cast<const char*>(&tail.word), length};
        }
    };
    // A tail prepared for probing: its tag and, when short, its padded word.
    struct Key {
        explicit Key(std::string_view tail);
        bool Matches(const Slot& slot) const {
            if (text.size() <= kInlineTail) return slot.tail.word == word;
            return std::memcmp(slot.tail.text, text.data(), text.size()) == 0;
        }
        std::string_view text;
        uint64_t tag = 0;
        uint64_t word = 0;
    };
    size_t Home(uint64_t tag) const { return static_cast<size_t>(((tag >> 32) * capacity_) >> 32); }
    size_t Next(size_t i) const { return i + 1 == capacity_ ? 0 : i + 1; }
    // `number`: the tail is the whole number `index` written the usual way.
    Value* FindAt(std::string_view tail, bool number, size_t index) {
        if (number && index < denseCapacity_) {
            if (IsPresent(index)) return &dense_[index];
            if (hashedNumbers_ == 0) return nullptr;
        }
        return FindHashed(tail);
    }
    Value& FindOrAddAt(std::string_view tail, bool number, size_t index);
    Value* FindHashed(std::string_view tail);
    Value& FindOrAddHashed(std::string_view tail);
    size_t FreeSlotFor(uint64_t tag) const {
        size_t i = Home(tag);
        while (slots_[i].tag != 0) i = Next(i);
        return i;
    }
    void Grow();

    // The dense array: the numbers below 10^9 (so they fit an index), widened by doubling when a
    // new number lies beyond it but below twice the entry count plus a margin.
    static constexpr size_t kNumberText = 10;
    static constexpr size_t kDenseMargin = 64;
    static bool NumberIndex(std::string_view tail, size_t& index);
    static bool NumberIndex(const Value& tail, size_t& index) {
        const Value::NumberReading& reading = tail.KeptReading();
        if (reading.state == Value::kUnread) return NumberIndex(tail.view(), index);
        constexpr uint8_t kSigns = kReadingNegative | kReadingSignWritten;
        if (reading.state != Value::kNumber ||
            (reading.flags & (kReadingWholeForm | kSigns)) != kReadingWholeForm || reading.exponent != 0) {
            return false;
        }
        // As many characters as the number has digits: digits only, no leading zero, no blank.
        const size_t n = tail.size();
        const uint64_t value = reading.coefficient;
        if (n >= kNumberText || value >= kNumberLimits[n].above || value < kNumberLimits[n].least)
            return false;
        index = static_cast<size_t>(value);
        return true;
    }
    // The whole numbers written with n digits (n below kNumberText), none for n = 0.
    struct NumberLimits {
        uint64_t least;
        uint64_t above;
    };
    // clang-format off
    static constexpr NumberLimits kNumberLimits[kNumberText] = {
        {1, 0}, {0, 10}, {10, 100}, {100, 1000}, {1000, 10000}, {10000, 100000}, {100000, 1000000},
        {1000000, 10000000}, {10000000, 100000000}, {100000000, 1000000000}};
    // clang-format on
    static std::string_view NumberTail(size_t index, char (&text)[kNumberText]);
    bool IsPresent(size_t index) const { return (present_[index / 64] >> (index % 64)) & 1u; }
    void WidenDense(size_t index);

    Slot* slots_ = nullptr;
    size_t capacity_ = 0;
    size_t count_ = 0;
    size_t hashedNumbers_ = 0;  // number tails in the hashed part
    std::unique_ptr<Value[]> dense_;
    std::unique_ptr<uint64_t[]> present_;  // a bit per element of dense_: the entry exists
    size_t denseCapacity_ = 0;
    size_t denseCount_ = 0;
};

// Compound variables grouped by stem ("LIST."), each under its tail, so that dropping or listing
// one stem never visits the others. A derived name is the stem followed by the tail. A dropped
// variable stays with the value NilValue, which hides the stem default.
class CompoundPool {
  public:
    // `derivedName` begins with `stem`.
    Value* Find(std::string_view stem, std::string_view derivedName);
    const Value* Find(std::string_view stem, std::string_view derivedName) const;
    void Set(std::string_view stem, std::string_view derivedName, const Value& value);
    // Removes every compound variable of the stem (its name with the dot).
    void EraseStem(std::string_view stem);
    // The tail table of the stem (its name with the dot): null when it has none, or made when
    // missing. The address holds while Stamp() answers the number it answered with it.
    TailTable* TailsOf(std::string_view stem) {
        StemEntry* entry = EntryOf(stem);
        return entry ? &entry->second : nullptr;
    }
    TailTable& TailsFor(std::string_view stem);
    uint64_t Stamp() const { return stems_.Stamp(); }
    // Calls visit(tail, value) for every entry of the stem, dropped ones included, in no
    // particular order.
    template <typename Visit>
    void ForEachTailOfStem(std::string_view stem, Visit&& visit) const {
        if (const StemEntry* entry = EntryOf(stem)) entry->second.ForEach(visit);
    }
    // Calls visit(derivedName, value) likewise.
    template <typename Visit>
    void ForEachOfStem(std::string_view stem, Visit&& visit) const {
        ForEachTailOfStem(
            stem, [&](std::string_view tail, const Value& value) { visit(DerivedName(stem, tail), value); });
    }
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [stem, entries] : stems_) ForEachOfStem(stem.view(), visit);
    }
    size_t size() const;
    bool empty() const { return stems_.empty(); }
    void Clear();

  private:
    using StemEntry = NameTable<TailTable>::Entry;
    static Value DerivedName(std::string_view stem, std::string_view tail);
    // The stem's entry, null when it has none; the one used last is found again without hashing.
    StemEntry* EntryOf(std::string_view stem) const;
    bool IsLastUsed(std::string_view stem) const {
        if (!last_ || lastStamp_ != stems_.Stamp() || last_->first.size() != stem.size()) return false;
        // A plain loop: stems are short, and a library compare costs more than it saves on them.
        const char* known = last_->first.data();
        for (size_t k = 0; k < stem.size(); ++k) {
            if (known[k] != stem[k]) return false;
        }
        return true;
    }

    NameTable<TailTable> stems_;
    // Good while the table's stamp is the one taken with it: no entry has moved since.
    mutable StemEntry* last_ = nullptr;
    mutable uint64_t lastStamp_ = 0;
};

// The upper-cased form of a name: the same shared text when it holds no a-z.
Value UpperName(const Value& name);
bool HasLowerCaseLetter(std::string_view text);
