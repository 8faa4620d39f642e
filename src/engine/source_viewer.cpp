// No source viewer is shipped on this platform; the debugger only prompts on the terminal.
#include "engine/source_viewer.h"

#include "engine/activation.h"

void SourceViewerShowLine(const SourceFile*, int) {}

void SourceViewerClose(const SourceFile*) {}

void ProcedureActivation::ViewerShowLine(int line) {
    SourceViewerShowLine(source, line);
}

void ProcedureActivation::ViewerClose(bool force) {
    // Only a program file's own activation owns the viewer window of its source.
    if (isInterpret || !(force || isTopLevel)) return;
    SourceViewerClose(source);
}
