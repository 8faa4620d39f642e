// The methods that run because an instance or a class ends (TERMINATE, FINALIZE) rather than
// because a program called them. They run from releases that may happen anywhere, in the middle
// of an assignment or while a caller unwinds, so nothing passes out of them: an error that
// leaves such a method is reported on the error stream and the ending goes on.
#pragma once

class ClassDefinition;
class Instance;

// TERMINATE of each class of the lineage that defines it, from the instance's own class up,
// each in the context of its own class level, with the instance as the running one.
void RunTerminateMethods(Instance& instance);
// FINALIZE of the class, when it defines it, for the class alone.
void RunFinalizeMethod(ClassDefinition& cls);
