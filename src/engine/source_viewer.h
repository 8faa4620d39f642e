// The link from the debugger to a separate source viewer program, which shows the source of
// the stopped program with the current line marked. No such viewer exists on this platform: the
// link is kept as an interface so that the debugger's calls stay where a viewer would be driven,
// and every operation does nothing. The debugger works the same without it.
#pragma once

class SourceFile;

// Shows the line of the source (null: a source without a name) in the viewer, starting the
// viewer on first use.
void SourceViewerShowLine(const SourceFile* source, int line);

// Closes the viewer's window of the source, if one is open.
void SourceViewerClose(const SourceFile* source);
