/*
 * Runs an INLINEFILE, OUTLINEFILE or INOUTLINEFILE method on the collection that holds the lines:
 * the line file's own methods are tried first, and any other name goes to the vector or list.
 */
#include "system/line_file_class.h"

#include <optional>
#include <utility>

// file_ keeps a reference to className, which lives in the collection base: the base is built
// before file_ and destroyed after it.
template <typename Collection>
LinesInCollection<Collection>::LinesInCollection(ClassDefinition* classObject, LineFileType type)
    : Collection(classObject), file_(type, this->className) {}

template <typename Collection>
LinesInCollection<Collection>::~LinesInCollection() {
    file_.Finish(*this);
}

template <typename Collection>
void LinesInCollection<Collection>::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const LineFileMethod* method = FindLineFileMethod(file_.type(), name.view());
    if (method == nullptr) {
        Collection::InvokeMethod(result, name, args);
        return;
    }
    std::optional<Value> answer = (file_.*(method->body))(*this, args);
    if (answer) {
        result = std::move(*answer);
    } else if (this->disposing) {
        // The instance has left the table while its TERMINATE methods run: a Value naming it
        // would name nothing.
        result.AssignText("");
    } else {
        AnswerInstance(result, *this);
    }
}

template class LinesInCollection<VectorClassInstance>;
template class LinesInCollection<ListClassInstance>;
