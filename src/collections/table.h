// TABLE: rows of cells under a list of column headings. A list whose elements are the rows,
// each a Value naming a VECTOR of the row's cells in column order; the number of headings is the
// width, and every row the table builds is fitted to it. Rows are shared, not copied: the VECTOR
// a program gets from GETAT is the table's row.
#pragma once

#include "collections/list_family.h"

class VectorClassInstance;

class TableClassInstance : public ListClassInstance {
  public:
    explicit TableClassInstance(ClassDefinition* classObject) : ListClassInstance(classObject) {
        headings.reserve(10);
    }

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    // The renderings (table_renderings.cpp).
    void ToDelimitedString(Value& result, ValueList& args) override;
    void ToHtmlString(Value& result, ValueList& args) override;
    void ToXmlString(Value& result, ValueList& args) override;

    int Width() const { return static_cast<int>(headings.size()); }

    // --- The methods: (result, arguments) ----------------------------------------------------
    void Initialize(Value& result, ValueList& args);
    void AddAggregate(Value& result, ValueList& args);
    void AddDelimitedString(Value& result, ValueList& args);
    void AddDelimitedStringAggregate(Value& result, ValueList& args);
    void AddStem(Value& result, ValueList& args);
    void AddSystemQueue(Value& result, ValueList& args);
    void ColumnContains(Value& result, ValueList& args);
    void GetAt(Value& result, ValueList& args);
    void GetColumn(Value& result, ValueList& args);
    void GetHeading(Value& result, ValueList& args);
    void GetHeadings(Value& result, ValueList& args);
    void GetValue(Value& result, ValueList& args);
    void InsertAt(Value& result, ValueList& args);
    void RemoveAt(Value& result, ValueList& args);
    void Resize(Value& result, ValueList& args);
    void RowContains(Value& result, ValueList& args);
    void SetAt(Value& result, ValueList& args);
    void SetColumn(Value& result, ValueList& args);
    void SetHeading(Value& result, ValueList& args);
    void SetHeadings(Value& result, ValueList& args);
    void SetValue(Value& result, ValueList& args);
    void WidthMethod(Value& result, ValueList& args);
    void ToStem(Value& result, ValueList& args);
    void ToSystemQueue(Value& result, ValueList& args);

    ValueList headings;

  private:
    // A new row VECTOR from the cells fitted to the width.
    Value MakeRow(ValueList& cells) const;
    // The row VECTOR at 0 <= index < rows.
    VectorClassInstance& RowAt(int index);
    // A row or column number the checker accepted, past the rows or the width (a limit of 0,
    // which the checker reads as none): the range error.
    void RequireRow(const Value& argument);
    void RequireColumn(const Value& argument);
};
