// CONTEXTVECTOR (also STACKTRACE): a vector of texts describing the running activations when the
// instance was initialized, the innermost first, after any creation arguments. PRINT writes them
// to the terminal.
#pragma once

#include "collections/vector_family.h"

class ContextVectorClassInstance : public VectorClassInstance {
  public:
    using VectorClassInstance::VectorClassInstance;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    // The arguments as elements, then one element per activation: "[CLASS^]name #line " and the
    // activation's arguments comma-separated.
    void Initialize(Value& result, ValueList& args);
    // The elements one a line, on the terminal (without one, the error stream); never on the
    // standard output, so that a redirection does not catch the trace.
    void Print(Value& result, ValueList& args);
};
