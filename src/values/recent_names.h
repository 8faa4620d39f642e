// The answers of a lookup by name kept for the last few names asked. A loop asks with the same
// few texts over and over (the text of a send token, the upper-case name that a send remembers),
// so the same text storage comes back: a kept name is a share of it, so that its text cannot
// change while kept, and a name that shares that storage (TextIdentity) is the same text. The
// oldest entry makes way for a new name. Only for lookups whose answer for a text never changes
// while it is kept.
#pragma once

#include <array>
#include <cstddef>

#include "values/value.h"

template <typename Answer, size_t kCount = 4>
class RecentNames {
  public:
    // The kept answer for this very text that `accepts` takes (by default any), or null.
    // The entry found last is looked at first: a loop that sends one name finds it there.
    template <typename Accept>
    const Answer* Find(const Value& name, Accept accepts) const {
        if (!name.TextIdentity()) return nullptr;
        if (Matches(entries_[lastFound_], name, accepts)) return &entries_[lastFound_].answer;
        for (size_t i = 0; i < kCount; ++i) {
            if (i != lastFound_ && Matches(entries_[i], name, accepts)) {
                lastFound_ = i;
                return &entries_[i].answer;
            }
        }
        return nullptr;
    }
    const Answer* Find(const Value& name) const {
        return Find(name, [](const Answer&) { return true; });
    }
    // A Value that names an instance is not kept: it would keep the instance alive.
    void Keep(const Value& name, const Answer& answer) {
        if (name.empty() || name.NamesInstance()) return;
        Entry& entry = entries_[next_];
        entry.name = name;
        entry.answer = answer;
        lastFound_ = next_;
        next_ = (next_ + 1) % kCount;
    }

  private:
    struct Entry {
        Value name;
        Answer answer{};
    };
    template <typename Accept>
    static bool Matches(const Entry& entry, const Value& name, Accept accepts) {
        return name.TextIdentity() == entry.name.TextIdentity() && accepts(entry.answer);
    }

    std::array<Entry, kCount> entries_;
    size_t next_ = 0;
    mutable size_t lastFound_ = 0;
};
