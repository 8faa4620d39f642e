// Preparing a user class once: scanning and parsing its source, loading its base as the CLASS
// clause names it, indexing its methods and running its PREINITIALIZE.
#include <utility>

#include "classes/class_registry.h"
#include "classes/method_invocation.h"
#include "engine/parse_driver.h"
#include "source/class_preparation.h"
#include "source/instruction_list.h"
#include "source/scanner.h"
#include "values/exception.h"

namespace {

// What the parse records for the class; the base is loaded the moment the CLASS clause names it.
class ClassLoading : public ClassPreparation {
  public:
    explicit ClassLoading(ClassDefinition& cls) : cls_(cls) { name = cls.name; }

    void Extends(const Value& baseName) override {
        cls_.resolvingBase = 1;
        ClassDefinition* base = nullptr;
        try {
            base = FindOrLoadClass(baseName);
        } catch (...) {
            cls_.resolvingBase = 0;
            throw;
        }
        cls_.resolvingBase = 0;
        cls_.SetBaseClass(base);
    }

    // The declarations become the class's own; STATIC names start out set to "".
    void HandOver() {
        cls_.localNames = std::move(localNames);
        cls_.sharedNames = std::move(sharedNames);
        cls_.staticNames = std::move(staticNames);
        for (const auto& [simpleName, value] : staticSimplePool)
            cls_.staticPools.simple.Set(std::string_view(simpleName), value);
        for (const auto& [stemName, value] : staticStemPool)
            cls_.staticPools.stem.Set(std::string_view(stemName), value);
        cls_.initializeBaseExplicitly = initializeBaseExplicitly;
    }

  private:
    ClassDefinition& cls_;
};

// The class is on the preparation stack and counts as in use while it is prepared, so that
// nothing its PREINITIALIZE does unloads it; a use ended meanwhile does not unload it afterwards
// either, since whoever asked for the class is about to use it.
class PreparationScope {
  public:
    explicit PreparationScope(ClassDefinition& cls) : cls_(cls) {
        ClassUnderPreparation().push_back(&cls);
        cls.TakeUse();
    }
    ~PreparationScope() {
        ClassUnderPreparation().pop_back();
        cls_.disposeWanted = 0;
        cls_.ReleaseUse();
    }
    PreparationScope(const PreparationScope&) = delete;
    PreparationScope& operator=(const PreparationScope&) = delete;

  private:
    ClassDefinition& cls_;
};

// A label names a method that starts at the first clause after the labels that follow it, or
// after the METHOD clause found there. The first label of a name wins; labels with nothing but
// labels after them name no method.
void IndexMethods(ClassDefinition& cls) {
    const int count = static_cast<int>(cls.clauses.size());
    for (int i = 0; i < count; ++i) {
        const Clause& label = cls.clauses[static_cast<size_t>(i)];
        if (label.kind != kKindLabel || cls.methods.count(label.name)) continue;
        int first = i + 1;
        while (first < count && cls.clauses[static_cast<size_t>(first)].kind == kKindLabel) ++first;
        if (first == count) continue;
        const bool method = cls.clauses[static_cast<size_t>(first)].kind == kKindMethod;
        cls.methods.emplace(label.name, method ? first + 1 : first);
    }
}

}  // namespace

bool PrepareClass(ClassDefinition* cls) {
    if (cls->prepared) return cls->errorNumber == 0;
    cls->prepared = 1;
    PreparationScope preparing(*cls);

    TokenVector tokens;
    if (const int error = ReadSourceTokens(cls->source, tokens)) {
        cls->errorNumber = error;
        return false;
    }
    ClassLoading recording(*cls);
    bool parsed = false;
    try {
        ClassPreparationScope parsing(recording);
        parsed = ParseClauses(tokens, cls->clauses, &cls->name);
    } catch (const ExecutorException& error) {
        // A declaration the class may not make, or a base that could not be loaded.
        cls->errorNumber = error.errorNumber;
        cls->note = "\n";
        cls->note.Append(error.text.view());
        return false;
    }
    recording.HandOver();
    if (!parsed) cls->errorNumber = kErrorInterpretation;
    IndexMethods(*cls);
    // A class that failed to parse is not loaded, so nothing of it runs.
    if (parsed && cls->DefinesMethod(kPreinitializeMethod)) {
        Value answer;
        ValueList none;
        cls->RunMethod(answer, kPreinitializeMethod, none, nullptr);
        if (IsNote(answer)) {
            FormatString(cls->note, "\nPreinitialize method note: %s", answer.c_str());
            cls->errorNumber = kErrorClassPreinitialization;
        }
    }
    return cls->errorNumber == 0;
}
