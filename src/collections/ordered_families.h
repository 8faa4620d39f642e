// The ordered families: ORDEREDVECTOR, a multiset (an element equivalent to ones present goes
// after them), and SET, a set (an equivalent element is not inserted). Both keep their elements
// in the order of their own comparator setting and answer only the element operations that
// make sense for a sorted container; the others keep the defaults of the aggregate base.
#pragma once

#include <set>

#include "collections/aggregate.h"
#include "collections/comparator.h"
#include "collections/sequence_storage.h"

// The storage and the element operations the two share, over std::multiset or std::set.
template <typename Tree>
class OrderedStorage : public AggregateClassInstance {
  public:
    // No index fails: one at or below 0 reads the first element, one at or beyond the count the
    // empty text.
    Value ElementAt(int index) override;
    int ElementCount() const override { return static_cast<int>(elements_.size()); }
    void AppendAll(const ValueList& values) override;
    void Append(const Value& value) override;
    int IndexOf(const Value& value) override;
    void Clear() override;

    const Tree& elements() const { return elements_; }

  protected:
    explicit OrderedStorage(ClassDefinition* classObject, const Value* setting)
        : AggregateClassInstance(classObject), elements_(ValueComparator(setting)) {}
    // The elements go from the last in order to the first.
    void ReleaseElements();

    Tree elements_;
    WalkCursor<typename Tree::const_iterator> cursor_;
};

class OrderedVectorClassInstance : public OrderedStorage<std::multiset<Value, ValueComparator>> {
  public:
    // Ordered by the instance's comparatorSetting.
    explicit OrderedVectorClassInstance(ClassDefinition* classObject);
    ~OrderedVectorClassInstance() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;
    // Among the elements equivalent to the value's string form under the ordering, those whose
    // string form is the same text.
    int CountOf(const Value& value) override;
};

class SetClassInstance : public OrderedStorage<std::set<Value, ValueComparator>> {
  public:
    // Ordered by its own setting, which starts empty.
    explicit SetClassInstance(ClassDefinition* classObject);
    ~SetClassInstance() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;

    Value setSetting;  // the set's own comparator setting, which its tree reads
};
