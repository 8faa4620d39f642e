/*
 * Runs the ending methods that classes define and catches an ExecutorException that leaves one of
 * them. Both entries pass the caught error to one reporter, which builds the whole message first
 * and writes it in a single call. In the walk up the lineage the catch sits inside the loop, so a
 * level that fails does not keep the levels above it from running.
 */
#include "classes/lifetime_methods.h"

#include "builtins/error_texts.h"
#include "classes/class_definition.h"
#include "classes/instance.h"
#include "engine/conditions.h"
#include "platform/error_stream.h"
#include "values/exception.h"

namespace {

// What the run loop did not report itself: an error that left the method's activation. An EXIT
// in the method has ended the program already and leaves nothing to report.
void ReportEndingError(const ExecutorException& error, const Value& methodName, const ClassDefinition& cls) {
    if (error.category == kConditionExitFromFunction) return;
    Value report = Format("Error %d : %s (%s)\n", error.errorNumber, ErrorTextFor(error.errorNumber),
                          ConditionName(error.category));
    if (!error.text.empty()) {
        report.Append("Information: ");
        report.Append(error.text.view());
        report.Append('\n');
    }
    report.Append("Error occurred in method ");
    report.Append(methodName.view());
    report.Append(" of class ");
    report.Append(cls.name.view());
    if (!cls.SourceName().empty()) {
        report.Append(", source file: ");
        report.Append(cls.SourceName().view());
    }
    report.Append('\n');
    ErrorStreamWrite(report.view());
}

}  // namespace

void RunTerminateMethods(Instance& instance) {
    ValueList none;
    for (ClassDefinition* cls = instance.classObject; cls; cls = cls->baseClass) {
        // A built-in level is passed over without ending the walk, so the levels above it still
        // get their turn.
        if (cls->IsBuiltin()) continue;
        // Entry 0 is a valid method; only a negative answer means there is none.
        const int entry = cls->FindMethod(kTerminateMethod);
        if (entry < 0) continue;
        Value ignored;
        try {
            instance.RunLevelMethod(ignored, *cls, kTerminateMethod, entry, none);
        } catch (const ExecutorException& error) {
            ReportEndingError(error, kTerminateMethod, *cls);
        }
    }
}

void RunFinalizeMethod(ClassDefinition& cls) {
    if (!cls.DefinesMethod(kFinalizeMethod)) return;
    ValueList none;
    Value ignored;
    try {
        cls.RunMethod(ignored, kFinalizeMethod, none, nullptr);
    } catch (const ExecutorException& error) {
        ReportEndingError(error, kFinalizeMethod, cls);
    }
}
