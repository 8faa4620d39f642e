// The code that an activation runs: its clause vector, shared with every activation of the same
// code, and the block structure found by the pre-pass over it.
//
// Only the record is here so far; the pre-pass and the label lookup come with the block-structure
// code, which owns this header from then on.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/variable_pool.h"
#include "source/clause.h"

using ClauseVector = std::vector<Clause>;

struct ProcedureBody {
    ProcedureBody() { startedLoops.reserve(10); }

    // Runs the pre-pass over the clauses and keeps its answer in structureOk.
    bool ResolveBlockStructure();
    // The clause index of the label, or -1.
    int FindLabel(const Value& name);

    ClauseVector* clauses = nullptr;    // not owned
    std::vector<Clause*> startedLoops;  // loops this activation has started, each once
    uint8_t structureOk = 1;
    uint8_t hasOpenBlocks = 0;
    std::map<Value, int, ValueLess> labels;  // built on first use
    std::map<int, int> enclosingBlocks;      // clause index -> innermost open block (-1: none)
    std::map<int, int> blockEnds;            // block <-> END, IF <-> ELSE
};
