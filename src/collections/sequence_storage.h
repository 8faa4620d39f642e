// What the storage families share: the element operations that read or change the ends of a
// sequence and that search it, over a standard container of Values (a deque for the vector
// family, a linked list for the list family), and the walk to a position of a container without
// indexed access (the list family and the ordered families).
#pragma once

#include <cstdlib>
#include <iterator>

#include "collections/aggregate.h"

// The first element that is the same Value as `value`: the same bytes of text, NUL bytes and
// length included, and the same instance or none. -1 when there is none.
template <typename Elements>
int IndexOfSameValue(const Elements& elements, const Value& value) {
    int i = 0;
    for (const Value& element : elements) {
        if (element.instanceId == value.instanceId && element.view() == value.view()) return i;
        ++i;
    }
    return -1;
}

// A container walked one element at a time remembers the last position it reached, so that
// reading it in order walks it once.
template <typename Position>
class WalkCursor {
  public:
    // The position of 0 <= index < count, reached from whichever of the first element, the last
    // one and the position remembered is nearest; it is remembered in turn.
    Position WalkTo(Position first, Position end, int count, int index) {
        Position at = first;
        int from = 0;
        if (count - 1 - index < index) {
            at = std::prev(end);
            from = count - 1;
        }
        if (index_ >= 0 && std::abs(index - index_) < std::abs(index - from)) {
            at = position_;
            from = index_;
        }
        at = from < index ? std::next(at, index - from) : std::prev(at, from - index);
        position_ = at;
        index_ = index;
        return at;
    }
    // After an element was inserted or removed.
    void Forget() { index_ = -1; }

  private:
    Position position_{};
    int index_ = -1;  // -1: nothing remembered
};

template <typename Elements>
class SequenceStorage : public AggregateClassInstance {
  public:
    int ElementCount() const override { return static_cast<int>(elements.size()); }
    void AppendAll(const ValueList& values) override {
        RequireUnchanging();
        elements.insert(elements.end(), values.begin(), values.end());
    }
    void Append(const Value& value) override {
        RequireUnchanging();
        elements.push_back(value);
    }
    void Prepend(const Value& value) override {
        RequireUnchanging();
        elements.push_front(value);
        PositionsMoved();
    }
    int CountOf(const Value& value) override {
        const Value form = StringFormOf(value);
        const ReadingElements reading(*this);
        int n = 0;
        for (const Value& element : elements) n += StringFormOf(element).view() == form.view();
        return n;
    }
    int IndexOf(const Value& value) override { return IndexOfSameValue(elements, value); }
    Value LastElement() override { return elements.empty() ? Value() : elements.back(); }
    Value FirstElement() override { return elements.empty() ? Value() : elements.front(); }
    // The removed Values leave the collection before they are released, so that a TERMINATE
    // their release runs finds the collection whole.
    void Clear() override {
        RequireUnchanging();
        Elements removed;
        removed.swap(elements);
        PositionsMoved();
        ReleaseFirstToLast(removed);
    }
    Value EraseLast() override {
        if (elements.empty()) return Value();
        RequireUnchanging();
        Value removed = std::move(elements.back());
        elements.pop_back();
        PositionsMoved();
        return removed;
    }
    Value EraseFirst() override {
        if (elements.empty()) return Value();
        RequireUnchanging();
        Value removed = std::move(elements.front());
        elements.pop_front();
        PositionsMoved();
        return removed;
    }

    Elements elements;

  protected:
    // The removed Values leave the collection before they are released, first to last.
    void EraseRange(int index, int count) override {
        RequireUnchanging();
        const auto first = std::next(elements.begin(), index);
        const auto last = std::next(first, count);
        Elements removed(std::make_move_iterator(first), std::make_move_iterator(last));
        elements.erase(first, last);
        PositionsMoved();
        ReleaseFirstToLast(removed);
    }
    using AggregateClassInstance::AggregateClassInstance;
    // The elements go first to last.
    ~SequenceStorage() override { ReleaseFirstToLast(elements); }

    // Elements were inserted or removed other than at the end.
    virtual void PositionsMoved() {}
    static void ReleaseFirstToLast(Elements& values) {
        while (!values.empty()) values.pop_front();
    }
};
