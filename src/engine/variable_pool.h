// The containers that hold REXX variables: one set of three per activation, per instance (once
// instance-wide and once per class level) and per user class.
//
// Names are kept upper-cased (a-z only). Lookups take a string_view, so a name that the parser
// already folded is found without copying it; only a new entry makes a key of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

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
        word = 0;
        if (n) std::memcpy(&word, p, n);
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

using NameMap = std::unordered_map<Value, Value, NameHash, NameEqual>;

// Simple variables under their name, or stem defaults under the stem name without its dot.
class VariablePool {
  public:
    Value* Find(std::string_view name) {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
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
    NameMap::const_iterator begin() const { return entries_.begin(); }
    NameMap::const_iterator end() const { return entries_.end(); }

  private:
    NameMap entries_;
};

// Compound variables under their derived names ("LIST.7.J"), grouped by stem ("LIST.") so that
// dropping or listing one stem never visits the others. A dropped variable stays with the value
// NilValue, which hides the stem default.
class CompoundPool {
  public:
    Value* Find(std::string_view stem, std::string_view derivedName);
    const Value* Find(std::string_view stem, std::string_view derivedName) const;
    void Set(std::string_view stem, std::string_view derivedName, const Value& value);
    // Removes every compound variable of the stem (its name with the dot).
    void EraseStem(std::string_view stem);
    // Calls visit(derivedName, value) for every entry of the stem, dropped ones included, in no
    // particular order.
    template <typename Visit>
    void ForEachOfStem(std::string_view stem, Visit&& visit) const {
        auto it = stems_.find(stem);
        if (it == stems_.end()) return;
        for (const auto& [name, value] : it->second) visit(name, value);
    }
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [stem, entries] : stems_)
            for (const auto& [name, value] : entries) visit(name, value);
    }
    size_t size() const;
    bool empty() const { return stems_.empty(); }
    void Clear();

  private:
    std::unordered_map<Value, NameMap, NameHash, NameEqual> stems_;
};

// The upper-cased form of a name: the same shared text when it holds no a-z.
Value UpperName(const Value& name);
bool HasLowerCaseLetter(std::string_view text);
