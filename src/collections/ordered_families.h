// The ordered families: ORDEREDVECTOR, a multiset (an element equivalent to ones present goes
// after them), and SET, a set (an equivalent element is not inserted). Both keep their elements
// in the order of their own comparator setting and answer only the element operations that
// make sense for a sorted container; the others keep the defaults of the aggregate base.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <type_traits>

#include "collections/aggregate.h"
#include "collections/comparator.h"
#include "collections/sequence_storage.h"

// The storage and the element operations the two share, over std::multiset or std::set.
template <typename Tree>
class OrderedStorage : public AggregateClassInstance {
  public:
    using Position = typename Tree::const_iterator;
    static constexpr bool kUnique = std::is_same_v<Tree, std::set<Value, ValueComparator>>;

    // No index fails: one at or below 0 reads the first element, one at or beyond the count the
    // empty text.
    Value ElementAt(int index) override;
    int ElementCount() const override { return static_cast<int>(elements_.size()); }
    void AppendAll(const ValueList& values) override;
    // Inserts under the container's setting; a set drops a value equivalent to an element.
    void Append(const Value& value) override;
    int IndexOf(const Value& value) override;
    void Clear() override;

    const Tree& elements() const { return elements_; }

    // The first element in order whose own text is `text`, byte for byte (an element naming an
    // instance has the text it was made with, most often none); end() when there is none. The
    // tree's search finds it where the setting allows, so that only equivalent elements are read.
    Position FindText(std::string_view text);
    // The first element in order naming the instance; end() when none does.
    Position FindInstanceElement(uint32_t number) const;
    // Takes the element out; it is released after it has left the tree.
    void EraseElement(Position at);

  protected:
    explicit OrderedStorage(ClassDefinition* classObject, Value* setting)
        : AggregateClassInstance(classObject), elements_(ValueComparator(setting)), setting_(setting) {}
    // The elements go from the last in order to the first.
    void ReleaseElements();
    // Makes `newSetting` the container's setting and puts the elements in its order at once, so
    // that every later search and insertion meets a tree sorted the way it compares. Of elements
    // the new order makes equivalent, a set keeps the first in the old order. A comparison that
    // fails leaves the old setting and order.
    void ChangeOrdering(const Value& newSetting);
    // COMPARATOR: the checked setting, applied; answers the instance.
    void SetComparator(Value& result, const ValueList& args, const char* label);
    // CONTAINS: an element with the argument's text exactly, whatever the ordering says.
    void ContainsText(Value& result, const ValueList& args, const char* label);
    // REMOVE: the first element naming the argument's instance, or with the argument's text.
    void RemoveFirstMatch(Value& result, const ValueList& args, const char* label);

    Tree elements_;
    WalkCursor<Position> cursor_;

  private:
    Value* setting_;           // the container's own, which the tree's comparator reads
    int instanceElements_ = 0;  // elements naming an instance, compared by their string forms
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

    void Comparator(Value& result, ValueList& args);
    void Contains(Value& result, ValueList& args);
    void Remove(Value& result, ValueList& args);

  protected:
    std::string_view FamilyClassName() const override { return "OrderedVectorClass"; }
};

class SetClassInstance : public OrderedStorage<std::set<Value, ValueComparator>> {
  public:
    // Ordered by its own setting, which starts empty.
    explicit SetClassInstance(ClassDefinition* classObject);
    ~SetClassInstance() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    // As the other sequences join, except that an element naming an instance that has ended
    // makes the invalid-instance report the whole result.
    void ToDelimitedString(Value& result, ValueList& args) override;

    // COMPARATOR; other classes call it on a new set to give it the "MIXED" ordering.
    void Comparator(Value& result, ValueList& args);
    void Contains(Value& result, ValueList& args);
    void Remove(Value& result, ValueList& args);
    // The set operations: a new set of this set's class (no INITIALIZE runs), in the default
    // order; of two equivalent elements this set's is taken. The argument must name a live set.
    void Difference(Value& result, ValueList& args);
    void Intersection(Value& result, ValueList& args);
    void NonIntersection(Value& result, ValueList& args);
    void Union(Value& result, ValueList& args);

    Value setSetting;  // the set's own comparator setting, which its tree reads

  protected:
    std::string_view FamilyClassName() const override { return "SetClass"; }

  private:
    enum class Combination { kDifference, kIntersection, kNonIntersection, kUnion };
    void Combine(Value& result, const ValueList& args, const char* label, Combination how);
    // The elements in the default ascending order; of elements equivalent under it, the first.
    ValueList InDefaultOrder();
};
