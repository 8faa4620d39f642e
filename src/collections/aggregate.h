// The aggregate base of every sequence collection: the element interface its storage families
// implement, and the generic method bodies that work on any family through that interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "classes/instance.h"
#include "collections/comparator.h"
#include "values/value.h"

class MethodLabel;

class AggregateClassInstance : public Instance {
  public:
    explicit AggregateClassInstance(ClassDefinition* classObject) : Instance(classObject) {}

    // --- The element interface (indexes from 0) -------------------------------------------
    // The elements as one delimited text (JOIN, TODELIMITEDSTRING and TOSTRING).
    virtual void ToDelimitedString(Value& result, ValueList& args) = 0;
    virtual Value ElementAt(int index);
    // Stores the value at the index and answers the value it replaced.
    virtual Value ReplaceAt(int index, const Value& value);
    virtual int ElementCount() const = 0;
    virtual void AppendAll(const ValueList& values) = 0;
    virtual void Append(const Value& value) = 0;
    virtual void Prepend(const Value& value);
    // How many elements have the value's string form, byte for byte.
    virtual int CountOf(const Value& value);
    // The first element that is the same Value: the same text, and the same instance or none.
    virtual int IndexOf(const Value& value) = 0;
    virtual Value LastElement();
    virtual Value FirstElement();
    virtual void InsertBefore(int index, const Value& value);
    virtual Value EraseAt(int index);
    virtual void Clear() = 0;
    virtual Value EraseLast();
    virtual Value EraseFirst();
    // Drops elements from the end, or appends empty ones.
    virtual void SetElementCount(int count);
    virtual Value ElementCountText() const;

    // --- The generic methods: (result, arguments) ----------------------------------------
    using Instance::ToString;
    void Initialize(Value& result, ValueList& args);
    void Add(Value& result, ValueList& args);
    void AddAggregate(Value& result, ValueList& args);
    void AddDelimitedString(Value& result, ValueList& args);
    void AddFirst(Value& result, ValueList& args);
    void AddStem(Value& result, ValueList& args);
    void AddSystemQueue(Value& result, ValueList& args);
    void Contains(Value& result, ValueList& args);
    void CopyAggregate(Value& result, ValueList& args);
    void Count(Value& result, ValueList& args);
    void Exchange(Value& result, ValueList& args);
    void Exists(Value& result, ValueList& args);
    void Find(Value& result, ValueList& args);
    void GetAt(Value& result, ValueList& args);
    void GetFirst(Value& result, ValueList& args);
    void GetLast(Value& result, ValueList& args);
    void InsertAt(Value& result, ValueList& args);
    void IsEmpty(Value& result, ValueList& args);
    void IsNonEmpty(Value& result, ValueList& args);
    void RemoveAt(Value& result, ValueList& args);
    void RemoveAll(Value& result, ValueList& args);
    void RemoveFirst(Value& result, ValueList& args);
    void RemoveLast(Value& result, ValueList& args);
    void Resize(Value& result, ValueList& args);
    void SetAt(Value& result, ValueList& args);
    void Size(Value& result, ValueList& args);
    void ToString(Value& result, ValueList& args);
    // JOIN and TODELIMITEDSTRING: the instance's own ToDelimitedString.
    void Join(Value& result, ValueList& args) { ToDelimitedString(result, args); }

    // --- Statistics over the elements' string forms, in the decimal arithmetic ---------------
    void Max(Value& result, ValueList& args);
    void Min(Value& result, ValueList& args);
    void MaxLength(Value& result, ValueList& args);
    void MinLength(Value& result, ValueList& args);
    void Sum(Value& result, ValueList& args);
    void Mean(Value& result, ValueList& args);
    void Average(Value& result, ValueList& args) { Mean(result, args); }
    void Variance(Value& result, ValueList& args);
    void StandardDeviation(Value& result, ValueList& args);
    // The sum, the mean and the sample variance (divisor count - 1) of the elements.
    Value ComputeSum();
    Value ComputeMean();
    Value ComputeVariance();

    // --- Renderings of the elements in the collection's order --------------------------------
    // TOHTMLSTRING and TOXMLSTRING: a list tag and an item tag, both optional; a nested
    // collection renders in its own default tags.
    void ToHtmlString(Value& result, ValueList& args) override;
    void ToXmlString(Value& result, ValueList& args) override;
    // The plain element texts into stem.1 ... stem.n and the count into stem.0.
    void ToStem(Value& result, ValueList& args);
    // The plain element texts queued on the external data queue, first to last.
    void ToSystemQueue(Value& result, ValueList& args);
    // Removes count elements from the 1-based position start on; a range beyond the elements
    // is SYNTAX 59 and removes nothing.
    void RemoveMultiple(Value& result, ValueList& args);

    // "FAMILY^Method" when the family names its methods by one class, else the instance's
    // class name, a caret and the method's name.
    Value FamilyMethodLabel(std::string_view method) const;

    // While the elements are walked or compared, user code may run (an element's TOSTRING, a
    // comparator's ISLESS); it may read the collection but not change its structure under the
    // walk. Every structural change asks RequireUnchanging first.
    class ReadingElements {
      public:
        explicit ReadingElements(const AggregateClassInstance& owner) : owner_(owner) { ++owner_.readers_; }
        ~ReadingElements() { --owner_.readers_; }
        ReadingElements(const ReadingElements&) = delete;
        ReadingElements& operator=(const ReadingElements&) = delete;

      private:
        const AggregateClassInstance& owner_;
    };

  protected:
    // --- Hooks of the families -------------------------------------------------------------
    // The class name that the family's renderings, stem and queue methods carry in their
    // labels whichever class the instance belongs to ("VectorClass"); empty: the instance's
    // own class name.
    virtual std::string_view FamilyClassName() const { return {}; }
    // The separator of the lines of TOXMLSTRING (TOHTMLSTRING always joins with a line feed).
    virtual std::string_view XmlLineSeparator() const { return "\n"; }
    // The argument type of TOSTEM's stem: a stem symbol, or a stem or sub-stem symbol.
    virtual int StemArgumentType() const;
    // Erases count elements from the index on; both are inside the elements.
    virtual void EraseRange(int index, int count);

    // SYNTAX 40 naming the collection when it is being walked.
    void RequireUnchanging() const {
        if (readers_ != 0) RefuseChangeWhileComparing(*this);
    }
    // The string form of an element: its own text, or the TOSTRING of the instance it names.
    static Value StringFormOf(const Value& element);

  private:
    // ADDAGGREGATE and COPYAGGREGATE.
    void AppendElementsOf(const Value& source, bool clearFirst, const MethodLabel& label);
    // GETFIRST, GETLAST, REMOVEFIRST and REMOVELAST: no arguments, the range error when empty.
    void TakeEnd(Value& result, const ValueList& args, const char* method,
                 Value (AggregateClassInstance::*take)());
    // The position of INSERTAT and SETAT, up to the count + 1, with the value: at the count + 1 the
    // value is appended, the result is the empty text and the answer -1; else the index.
    int StorePosition(Value& result, const ValueList& args, const char* method);

    mutable int readers_ = 0;
};

// The Value naming the instance, the result of the methods that answer their instance.
inline Value& AnswerInstance(Value& result, Instance& instance) {
    result = Value(&instance);
    return result;
}
