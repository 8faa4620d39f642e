// Placeholders for the ProcedureActivation operations that the run loop, routine-call,
// condition-delivery and construction code will define; they let the engine link meanwhile.
// DELETE this file when those definitions land.
#include "engine/activation.h"

// clang-format off
ProcedureActivation::ProcedureActivation(ExternalProgramTag, const Value& activationName, ClauseVector* clauses, ValueList* argumentList, bool asFunction) : ActivationContext(activationName, argumentList, true) { body.clauses = clauses; isTopLevel = 1; calledAsFunction = asFunction ? 1 : 0; this->argumentList = argumentList; activeBlocks.reserve(10); }
ProcedureActivation::~ProcedureActivation() = default;
void ProcedureActivation::RaiseCondition(int condition, int errorNumber, const Value& text, const Token* extra) { throw ExecutorException(condition, errorNumber, text, extra); }
// clang-format on
