// The instance types of the line files: INLINEFILE and OUTLINEFILE keep their lines in a vector,
// INOUTLINEFILE in a list, and every other method of that collection works on the lines. The
// line file's own methods run on the collection through LineFile.
#pragma once

#include "collections/list_family.h"
#include "collections/vector_family.h"
#include "system/line_file.h"

// The collection as the line file sees it, and the dispatcher that tries the line file's own
// methods before the collection's. The lines are written for the last time when the instance is
// deleted, after its TERMINATE methods ran and before its lines go.
template <typename Collection>
class LinesInCollection : public Collection, private LineStore {
  public:
    LinesInCollection(ClassDefinition* classObject, LineFileType type);
    ~LinesInCollection() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

  private:
    int LineCount() override { return this->ElementCount(); }
    Value LineAt(int index) override { return this->ElementAt(index); }
    void StoreLine(int index, const Value& line) override { this->ReplaceAt(index, line); }
    void AppendLine(const Value& line) override { this->Append(line); }

    LineFile file_;
};

class LineFileClassInstance : public LinesInCollection<VectorClassInstance> {
  public:
    using LinesInCollection::LinesInCollection;
};

// INLINEFILE and OUTLINEFILE: the line file's type fixed, so that the factory builds it from the
// class object alone.
template <LineFileType kType>
class VectorLineFileOf : public LineFileClassInstance {
  public:
    explicit VectorLineFileOf(ClassDefinition* classObject) : LineFileClassInstance(classObject, kType) {}
};

using InlineFileClassInstance = VectorLineFileOf<LineFileType::kInput>;
using OutlineFileClassInstance = VectorLineFileOf<LineFileType::kOutput>;

class InOutLineFileClassInstance : public LinesInCollection<ListClassInstance> {
  public:
    explicit InOutLineFileClassInstance(ClassDefinition* classObject)
        : LinesInCollection(classObject, LineFileType::kInOut) {}
};
