// MAP: the dictionary of the language, unique keys in the order of the map's own comparator
// setting (the comparatorSetting of the instance), each with one value. It has no positions;
// its methods store, find and remove entries by key, copy other maps and render the entries.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "classes/instance.h"
#include "collections/comparator.h"
#include "values/value.h"

class MapClassInstance : public Instance {
  public:
    using Entries = std::map<Value, Value, ValueComparator>;

    explicit MapClassInstance(ClassDefinition* classObject);
    ~MapClassInstance() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    // --- Override points of a map that stands for another store -----------------------------
    // A subclass that mirrors its entries somewhere else (the process environment) overrides
    // these two; MAP itself keeps its entries only. They are reached from three methods alone:
    // ADD and SETAT call StoreHook after storing the value under the key, REMOVEAT after erasing
    // the key (then with the empty value), and GETAT answers through LookupValue. ADDMAP, COPYMAP,
    // CONTAINS, GETINDICES and the renderings read and write the entries directly.
    // Nothing is done here.
    virtual void StoreHook(const Value& key, const Value& value);
    // The value stored under a key equivalent to this one, or the empty text.
    virtual Value LookupValue(const Value& key);

    // Erases every entry; the Values are released after the map is empty.
    virtual void ClearEntries();
    virtual int EntryCount() const { return static_cast<int>(entries_.size()); }

    const Entries& entries() const { return entries_; }

    // --- The methods: (result, arguments) ---------------------------------------------------
    void Add(Value& result, ValueList& args);
    void AddMap(Value& result, ValueList& args);
    void Comparator(Value& result, ValueList& args);
    void Contains(Value& result, ValueList& args);
    void CopyMap(Value& result, ValueList& args);
    void GetAt(Value& result, ValueList& args);
    void GetIndices(Value& result, ValueList& args);
    void Initialize(Value& result, ValueList& args);
    void IsEmpty(Value& result, ValueList& args);
    void IsNonEmpty(Value& result, ValueList& args);
    void Join(Value& result, ValueList& args);
    void RemoveAt(Value& result, ValueList& args);
    void SetAt(Value& result, ValueList& args);
    void Size(Value& result, ValueList& args);
    void ToStem(Value& result, ValueList& args);
    void ToString(Value& result, ValueList& args);
    void ToSystemQueue(Value& result, ValueList& args);
    using Instance::ToString;
    // TOHTMLSTRING: a definition list, each key a term and its value the description.
    void ToHtmlString(Value& result, ValueList& args) override;
    // A table of a heading row and one row per entry; the table's attributes and the two
    // headings may be given.
    void ToHtmlTableString(Value& result, ValueList& args);
    // TOXMLSTRING: a key element and a value element per entry inside a map element; the three
    // tags may be given.
    void ToXmlString(Value& result, ValueList& args) override;

  protected:
    // Stores the value under the key: a key equivalent to a stored one leaves the stored key and
    // replaces its value. Answers the value replaced (empty for a new entry).
    Value StoreEntry(const Value& key, const Value& value);
    // Takes out the entry of a key equivalent to this one: its value, or nothing when none is.
    std::optional<Value> TakeEntry(const Value& key);

  private:
    // While keys are compared, user code (an ISLESS, a key's TOSTRING) may run: it may read the
    // map but not change its entries under the search.
    class ComparingKeys {
      public:
        explicit ComparingKeys(const MapClassInstance& map) : map_(map) { ++map_.readers_; }
        ~ComparingKeys() { --map_.readers_; }
        ComparingKeys(const ComparingKeys&) = delete;
        ComparingKeys& operator=(const ComparingKeys&) = delete;

      private:
        const MapClassInstance& map_;
    };
    void RequireUnchanging() const {
        if (readers_ != 0) RefuseChangeWhileComparing(*this);
    }
    Entries::iterator Locate(const Value& key);
    // ADDMAP and COPYMAP: the argument must name a live map; its entries are stored without the hook.
    void StoreEntriesOf(const ValueList& args, bool clearFirst, const char* label);
    // Each entry's key and the text of its value inside a rendering named `label`: a value naming
    // a live instance is written as that instance's HTML rendering, XML rendering or string form,
    // as the label names the rendering. A map inside its own rendering is written by its name.
    std::vector<std::pair<Value, Value>> RenderedEntries(const Value& label);
    // The text of each entry: the key's own text, "=", and the value's string form.
    ValueList EntryTexts(const Value& label);

    Entries entries_;
    mutable int readers_ = 0;
};
