// The argument lists of the calls in progress (CALL instructions and function calls alike),
// one for each: a call takes the next free list and gives it back emptied but with its room, so
// that a call in a loop allocates nothing for its arguments. Calls nest strictly, so the lists
// are used like a stack. Each list has a place of its own, which deeper calls adding lists never
// move: a routine holds on to the list of the call that started it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "values/value.h"

class ArgumentListLease {
  public:
    ArgumentListLease() {
        if (leased_ == lists_.size()) lists_.push_back(std::make_unique<ValueList>());
        list_ = lists_[leased_++].get();
    }
    // The values go while the list is still taken: releasing one may run TERMINATE methods,
    // whose own calls take the lists above this one.
    ~ArgumentListLease() {
        list_->clear();
        --leased_;
    }
    ArgumentListLease(const ArgumentListLease&) = delete;
    ArgumentListLease& operator=(const ArgumentListLease&) = delete;

    ValueList& list() { return *list_; }

  private:
    static inline std::vector<std::unique_ptr<ValueList>> lists_;
    static inline size_t leased_ = 0;
    ValueList* list_;
};
